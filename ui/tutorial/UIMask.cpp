#include "ui/tutorial/UIMask.h"

#include "host/core/GameObject.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UICutout.h"

void UIMask::Build() {
  host::GameObject* go = gameObject();
  auto* cut = go->GetComponent<host::UICutout>();
  if (!cut) cut = go->AddComponent<host::UICutout>();
  cut->SetSize(size);
  auto* box = go->GetComponent<host::UIBoxCollider>();
  if (createBoxCollider) {
    if (!box) box = go->AddComponent<host::UIBoxCollider>();
    box->SetOffset(boundsCenter());
    box->SetSize({size.x, size.y});
    // Takes the presses in the hole that miss what the page lifted in front, which are tried first.
    box->SetEnabled(true);
  } else if (box) {
    host::Object::Destroy(box);
  }
}
