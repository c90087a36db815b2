#include "editor/Comp.h"

#include "editor/CompManager.h"
#include "host/core/Transform.h"
#include "host/widgets/UILabel.h"

void Comp::Init() {}

void Comp::OnPointerClick(const host::PointerEvent& e) {
  // Entries sit under their button's "Extension" object.
  host::Transform* list = transform().parent();
  host::Transform* button = list ? list->parent() : nullptr;
  if (!button) return;
  if (auto* manager = button->gameObject()->GetComponent<CompManager>()) manager->EntryClicked(this, e);
}

void PanelComp::Init() {
  Comp::Init();
  if (host::Transform* child = transform().Find("Text")) {
    if (auto* label = child->gameObject()->GetComponent<host::UILabel>())
      label->SetText(std::string(host::EnumToName(m_PanelType)));
  }
}
