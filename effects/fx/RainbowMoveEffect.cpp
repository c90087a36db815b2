#include "effects/fx/RainbowMoveEffect.h"

#include <algorithm>

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"

void RainbowMoveEffect::SetInfo(host::GameObject* start, host::GameObject* end, float time) {
  m_StartItem = start;
  m_EndItem = end;
  m_Time = time;
  vibration = false;
  if (start) {
    const host::Vector3 p = start->transform().position();
    transform().SetPosition({p.x, p.y, p.z - 0.15f});
  }
  if (end) {
    m_EndPos = end->transform().position();
    m_EndX = end->transform().localPosition().x;
  }
  StopAllCoroutines();
  StartCoroutine(Co_Run(time));
}

host::Routine RainbowMoveEffect::Co_Run(float time) {
  transform().SetLocalScale({1, 1, 1});
  tweenScale = host::DOScale(transform(), 1.5f, time);
  co_await host::Seconds(0.1f);
  host::DOMove(transform(), {m_EndPos.x, m_EndPos.y, m_EndPos.z - 2}, time);
  transform().SetLocalScale({1, 1, 1});
  tweenScale = host::DOScale(transform(), 1.5f, time);
  co_await host::Seconds(time - 0.1f > 0 ? time - 0.1f : 0.f);
  // At `time`: the end object back on its x, at scale 1 and shown.
  if (host::GameObject* e = m_EndItem.get()) {
    vibration = false;
    host::Vector3 lp = e->transform().localPosition();
    e->transform().SetLocalPosition({m_EndX, lp.y, lp.z});
    e->transform().SetLocalScale({1, 1, 1});
    e->SetActive(true);
  }
  co_await host::Seconds(0.1f);
  // At time + 0.1 s: the shake.
  if (host::GameObject* e = m_EndItem.get()) {
    host::DOScale(e->transform(), 1.2f, std::min(VibrationTime, time));
    vibration = true;
  }
  co_await host::Seconds(1.3f);
  vibration = false;
  if (host::GameObject* e = m_EndItem.get()) {
    host::Vector3 lp = e->transform().localPosition();
    e->transform().SetLocalPosition({m_EndX, lp.y, lp.z});
  }
  m_StartItem = nullptr;
  m_EndItem = nullptr;
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}

void RainbowMoveEffect::Update() {
  host::GameObject* e = m_EndItem.get();
  if (!vibration || !e) return;
  // Every frame an x offset alternating +0.05 and -0.05.
  host::Vector3 lp = e->transform().localPosition();
  e->transform().SetLocalPosition({m_EndX + (m_Shake++ % 2 == 0 ? 0.05f : -0.05f), lp.y, lp.z});
}
