#include "effects/fx/SignEffect.h"

#include <cmath>

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/view/SpriteRenderer.h"

namespace {
constexpr float kSwing = 0.1f;  // seconds from black to white
}

void SignEffect::Awake() {
  if (!m_Sr) m_Sr = gameObject()->GetComponent<host::SpriteRenderer>();
}

void SignEffect::Play(host::SpriteRenderer* sprite, float time) {
  if (!sprite || !m_Sr) return;
  transform().SetParent(&sprite->transform(), false);
  const host::Vector3 p = sprite->transform().position();
  transform().SetPosition({p.x, p.y, p.z - 0.01f});
  transform().SetLocalScale({1, 1, 1});
  transform().SetLocalEulerAngles({0, 0, 0});
  m_Sr->SetSprite(sprite->sprite());
  m_Sr->SetSortingOrder(sprite->sortingOrder());
  m_Time = time;
  m_Elapsed = 0;
  m_StartFrame = host::Time::frameCount();
  m_Running = true;
  Shade();
}

void SignEffect::Shade() {
  // Black to white and back, looping: the tween's ping-pong.
  const float phase = std::fmod(m_Elapsed / kSwing, 2.f);
  const float k = phase <= 1.f ? phase : 2.f - phase;
  m_Sr->SetColor({k, k, k, 1});
}

void SignEffect::Restore() {
  m_Running = false;
  if (!gameObject()->activeSelf()) return;
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}

void SignEffect::OnEnable() { m_Orphaned = false; }

void SignEffect::OnDisable() { m_Orphaned = gameObject()->activeSelf(); }

void SignEffect::Update() {
  if (!m_Running || host::Time::frameCount() == m_StartFrame) return;
  m_Elapsed += host::Time::deltaTime();
  if (m_Elapsed >= m_Time) {
    Restore();
    return;
  }
  Shade();
}
