#include "effects/fx/Dounce.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"

void Dounce::Awake() { m_StartPos = transform().localPosition(); }

void Dounce::Start() {
  started_ = true;
  if (IsLoop) Actor();
}

void Dounce::OnEnable() {
  if (IsLoop) Actor();
}

void Dounce::Actor() {
  if (!gameObject()->activeInHierarchy() || m_IsPlay) return;
  m_IsPlay = true;
  StartCoroutine(Co_Actor());
}

host::Routine Dounce::Co_Actor() {
  if (RandomStartDelay) co_await host::Seconds(host::Random::Range(0.f, RepeatTime + m_DelayTime));
  StartCoroutine(Co_Down());
}

void Dounce::Move(float dy) {
  const host::Vector3 from = transform().localPosition();
  host::Vector3 to = from + host::Vector3{0, dy, 0};
  if (Snapping) to = {std::round(to.x), std::round(to.y), std::round(to.z)};
  tween = host::DOLocalMove(transform(), to, RepeatTime);
  if (Snapping) {
    host::Transform* t = &transform();
    tween->OnUpdate([t] {
      const host::Vector3 p = t->localPosition();
      t->SetLocalPosition({std::round(p.x), std::round(p.y), std::round(p.z)});
    });
  }
}

host::Routine Dounce::Co_Down() {
  co_await host::Seconds(RandomStartDelay ? host::Random::Range(0.f, m_DelayTime) : m_DelayTime);
  co_await host::Seconds(RepeatTime);
  Move(-MoveMultiply * static_cast<float>(DownMove));
  StartCoroutine(Co_Up());
}

host::Routine Dounce::Co_Up() {
  co_await host::Seconds(RepeatTime);
  Move(MoveMultiply * static_cast<float>(UpMove));
  if (IsLoop)
    StartCoroutine(Co_Down());
  else
    m_IsPlay = false;
}

void Dounce::OnDisable() {
  if (m_StartPos != host::Vector3::zero()) {
    // The move is stopped for good: a paused one would wake with the next cycle's.
    if (tween) tween->Kill();
    transform().SetLocalPosition(m_StartPos);
  }
  m_IsPlay = false;
}
