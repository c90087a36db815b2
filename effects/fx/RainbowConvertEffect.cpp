/*
 * Moves a particle glow from one object to another, calls back on arrival and returns the copy
 * shortly after. SetInfo starts the tween and a Co_Run that carries the current m_Use; both
 * SetInfo and ReStore raise that number, so a run left from an earlier use ends without acting.
 */
#include "effects/fx/RainbowConvertEffect.h"

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/ParticleSystem.h"

const host::Template* RainbowConvertEffect::RegisterTemplate() {
  return host::Templates::Register("PF_RainbowConvertEffect", [](host::GameObject& root) {
    root.AddComponent<RainbowConvertEffect>()->WorldModule = root.AddComponent<host::ParticleSystem>();
  });
}

void RainbowConvertEffect::SetInfo(host::GameObject* start, host::GameObject* end, float time, ColorType,
                                   std::vector<EffectOptions>, std::function<void()> onComplete) {
  ++m_Use;
  m_Start = start;
  m_End = end;
  RunTime = time;
  VibrationTime = std::min(VibrationTime, time);
  // Both ends are sampled once, so the glow does not follow objects that move later. A null object
  // counts as the origin.
  StartPosition = start ? start->transform().position() : host::Vector3{};
  EndPosition = end ? end->transform().position() : host::Vector3{};
  CompleteAction = std::move(onComplete);
  transform().SetPosition(StartPosition + host::Vector3(0, 0, -0.15f));
  host::DOMove(transform(), EndPosition + host::Vector3(0, 0, -0.5f), RunTime);
  if (WorldModule) WorldModule->Play();
  StartCoroutine(Co_Run(m_Use));
}

// If SetInfo sets m_Use to 1 and ReStore raises it to 2, the waiting run still holds 1 and quits
// before the callback. The second check covers a reuse during the callback or the 0.3 s after it.
host::Routine RainbowConvertEffect::Co_Run(unsigned use) {
  co_await host::Seconds(RunTime);
  if (use != m_Use) co_return;
  if (CompleteAction) CompleteAction();
  co_await host::Seconds(0.3f);
  if (use == m_Use) ReStore();
}

void RainbowConvertEffect::ReStore() {
  ++m_Use;
  m_Start = nullptr;
  m_End = nullptr;
  CompleteAction = nullptr;
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}
