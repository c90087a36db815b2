#include "ui/windows/WindowTemplates.h"

#include "host/core/GameObject.h"
#include "ui/windows/WindowManager.h"

void WindowTemplates::Register() {}

host::GameObject* WindowTemplates::CreateManager() {
  host::GameObject* o = host::GameObject::Create("WindowManager");
  o->AddComponent<WindowManager>();
  return o;
}
