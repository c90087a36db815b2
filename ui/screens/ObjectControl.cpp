#include "ui/screens/ObjectControl.h"

#include "host/core/GameObject.h"

void ObjectControl::HideAll() {
  for (const auto& o : m_ListObj)
    if (host::GameObject* g = o.get()) g->SetActive(false);
}

void ObjectControl::OnEnable() {
  routine_.Stop();
  HideAll();
  routine_ = StartCoroutine(ShowInTurn());
}

void ObjectControl::OnDisable() {
  routine_.Stop();
  HideAll();
}

host::Routine ObjectControl::ShowInTurn() {
  for (std::size_t i = 0; i < m_ListObj.size(); ++i) {
    host::GameObject* g = m_ListObj[i].get();
    if (!g) continue;
    g->SetActive(true);
    co_await host::Seconds(kStagger);
  }
}
