/*
 * Joins two objects with a lightning bolt, plays particles at the far end and tracks in m_Shown
 * whether the bolt counts as visible. SetInfo sets up one use and, if asked, starts a timed
 * return; otherwise the caller has to call ReStore. Both raise m_Use, so a timer from an earlier
 * use cannot take back a copy that is already serving a new one.
 */
#include "effects/fx/RainbowEffect.h"

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/view/LightningBolt.h"
#include "host/view/LineRenderer.h"
#include "host/view/ParticleSystem.h"

const host::Template* RainbowEffect::RegisterTemplate() {
  return host::Templates::Register("PF_CashThunder", [](host::GameObject& root) {
    auto* e = root.AddComponent<RainbowEffect>();
    e->m_LightningBolt = root.AddComponent<host::LightningBolt>();
    e->m_LineRenderer = root.AddComponent<host::LineRenderer>();
    host::GameObject* point = host::GameObject::Create("Point", &root.transform());
    e->m_Point = point->AddComponent<host::ParticleSystem>();
    e->m_Point->SetDuration(1.f);
  });
}

// Clears the flag when the copy is enabled with no bolt or no living start object; otherwise the
// flag keeps its value.
void RainbowEffect::OnEnable() {
  if (!m_LightningBolt || !m_Start) m_Shown = false;
}

void RainbowEffect::SetInfo(host::GameObject* start, host::GameObject* end, float, int color, float start_z,
                            float end_z, float time, bool isRestore) {
  ++m_Use;
  m_Shown = false;
  m_Start = start;
  m_End = end;
  if (m_LightningBolt) {
    // Reverses the colour order: color 0 selects number 5 and color 5 selects number 0.
    m_LightningBolt->SetColorNumber(5 - color);
    m_LightningBolt->SetStartObject(start);
    m_LightningBolt->SetStartPosition({0, 0, start_z});
    m_LightningBolt->SetEndObject(end);
    m_LightningBolt->SetEndPosition({0, 0, end_z});
    m_LightningBolt->Trigger();
  }
  if (m_LineRenderer) m_LineRenderer->SetSortingOrder(10);
  m_Shown = true;
  const host::Vector3 a = start ? start->transform().position() : host::Vector3{};
  const host::Vector3 b = end ? end->transform().position() : host::Vector3{};
  // Compares the objects' own positions, without the start_z and end_z offsets. Null ends count as
  // the origin, so two nulls also coincide. In that case the particle point is not moved.
  if ((a - b).magnitude() < 0.00001f)
    m_Shown = false;
  else if (m_Point)
    m_Point->transform().SetPosition(b + host::Vector3(0, 0, -2));
  if (m_Point) m_Point->Play();
  if (isRestore) StartCoroutine(Co_ReStore(time, m_Use));
}

// The use number is copied when the timer starts. If ReStore is called early, m_Use has moved on
// and the timer does nothing, which avoids returning the copy twice.
host::Routine RainbowEffect::Co_ReStore(float time, unsigned use) {
  co_await host::Seconds(time);
  if (use == m_Use) ReStore();
}

void RainbowEffect::ReStore() {
  ++m_Use;
  m_Shown = false;
  m_Start = nullptr;
  m_End = nullptr;
  // The bolt holds its own references to both ends, so they are dropped here too before the copy
  // goes back.
  if (m_LightningBolt) {
    m_LightningBolt->SetStartObject(nullptr);
    m_LightningBolt->SetEndObject(nullptr);
    m_LightningBolt->SetStartPosition({});
    m_LightningBolt->SetEndPosition({});
  }
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}
