#include "editor/CompManager.h"

#include "editor/EditorManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace {

template <class T, class Match>
T* First(const std::vector<host::Ref<T>>& list, Match match) {
  for (const auto& ref : list)
    if (T* entry = ref.get(); entry && match(*entry)) return entry;
  return nullptr;
}

// The button whose check box is ticked.
host::Ref<CompManager> tickedButton;

}  // namespace

ItemComp* CompManager::GetItemComp(ItemType type, ColorType colour) {
  return First(m_ListItemComp, [&](const ItemComp& c) { return c.m_ItemType == type && c.m_ColorType == colour; });
}

PanelComp* CompManager::GetPanelComp(PanelType type, int defence, int value) {
  PanelComp* found =
      First(m_ListPanelComp, [&](const PanelComp& c) { return c.m_PanelType == type && c.Defence == defence; });
  if (found) found->Value = value;
  return found;
}

EtcComp* CompManager::GetEtcComp(EtcType type) {
  return First(m_ListEtcComp, [&](const EtcComp& c) { return c.m_EtcType == type; });
}

DropComp* CompManager::GetDropComp(DROP_DIR direction) {
  return First(m_ListDropComp, [&](const DropComp& c) { return c.m_DropDir == direction; });
}

void CompManager::Destory_Comp() {
  m_ListItemComp.clear();
  m_ListPanelComp.clear();
  m_ListEtcComp.clear();
  m_ListDropComp.clear();
}

void CompManager::Awake() {
  host::Transform* list = transform().Find("Extension");
  if (!list) return;
  m_Extension = list->gameObject();
  for (int i = 0; i < list->childCount(); ++i) {
    host::GameObject* child = list->GetChild(i)->gameObject();
    Comp* entry = child->GetComponent<Comp>();
    if (!entry) continue;
    entries_.push_back(entry);
    if (auto* c = dynamic_cast<ItemComp*>(entry)) m_ListItemComp.push_back(c);
    if (auto* c = dynamic_cast<PanelComp*>(entry)) m_ListPanelComp.push_back(c);
    if (auto* c = dynamic_cast<EtcComp*>(entry)) m_ListEtcComp.push_back(c);
    if (auto* c = dynamic_cast<DropComp*>(entry)) m_ListDropComp.push_back(c);
  }
  SetShowExtension(false);
}

void CompManager::Start() {
  if (entries_.empty() || !entries_.front()) return;
  SetShowComp(entries_.front().get());
  Ext_Cnt = static_cast<int>(entries_.size());
}

void CompManager::SetShowComp(Comp* entry) {
  if (!entry) return;
  m_ToggleImage = entry->m_Image;
  m_ToggleImage.shown = true;
  ShowComp = entry;
  if (EditorManager* editor = EditorManager::Instance.get()) editor->SetSelectComp(entry);
}

void CompManager::SetSelectComp(Comp* entry) {
  if (EditorManager* editor = EditorManager::Instance.get()) editor->SetSelectComp(entry);
  if (CompManager* before = tickedButton.get(); before && before != this) before->m_Toggle = false;
  tickedButton = this;
  m_Toggle = true;
  SetShowExtension(false);
}

void CompManager::SetShowExtension(bool show) {
  m_ShowExtention = show;
  if (m_Extension) m_Extension->SetActive(show);
}

void CompManager::OnPointerClick(const host::PointerEvent& e) {
  if (e.clickCount > 1) return;
  if (e.button == 0) {
    SetSelectComp(ShowComp.get());
  } else if (e.button == 1) {
    if (Ext_Cnt < 2) return;
    if (auto* panel = dynamic_cast<PanelComp*>(ShowComp.get())) {
      if (panel->m_PanelType == PanelType::Cake_A || panel->m_PanelType == PanelType::JewelTree_A) return;
    }
    SetShowExtension(!m_ShowExtention);
  }
}

void CompManager::EntryClicked(Comp* entry, const host::PointerEvent& e) {
  if (e.clickCount > 1 || e.button != 0 || !m_ShowExtention) return;
  SetShowComp(entry);
  SetSelectComp(entry);
}
