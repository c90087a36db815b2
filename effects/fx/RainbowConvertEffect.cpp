#include "effects/fx/RainbowConvertEffect.h"

#include <algorithm>
#include <tuple>

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Templates.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/ParticleSystem.h"

const host::Template* RainbowConvertEffect::RegisterTemplate() {
  return host::Templates::Register("PF_RainbowConvertEffect", [](host::GameObject& root) {
    root.AddComponent<RainbowConvertEffect>()->WorldModule = root.AddComponent<host::ParticleSystem>();
  });
}

void RainbowConvertEffect::SetInfo(host::GameObject* start, host::GameObject* end, float time, ColorType colorType,
                                   std::vector<EffectOptions> options, std::function<void()> onComplete) {
  ++m_Use;
  m_Start = start;
  m_End = end;
  RunTime = time;
  StartPosition = start ? start->transform().position() : host::Vector3{};
  EndPosition = end ? end->transform().position() : host::Vector3{};
  m_StartX = start ? start->transform().localPosition().x : 0;
  m_EndX = end ? end->transform().localPosition().x : 0;
  CompleteAction = std::move(onComplete);
  transform().SetPosition(StartPosition + host::Vector3(0, 0, -0.15f));
  if (WorldModule) {
    // The colour's frame of a six-frame sheet; a random colour starts anywhere on it.
    auto& sheet = WorldModule->textureSheet();
    const int c = static_cast<int>(colorType);
    sheet.startFrame = colorType == ColorType::Rnd ? host::Random::Range(0.f, 1.f) : static_cast<float>(c - 1) / 6.f;
  }
  VibrationTime = std::min(VibrationTime, time);
  vibration_Start = vibration_End = false;
  for (EffectOptions o : options) {
    vibration_Start = vibration_Start || o == EffectOptions::Vibration_Start;
    vibration_End = vibration_End || o == EffectOptions::Vibration_End;
  }
  vibration = false;
  host::DOMove(transform(), EndPosition + host::Vector3(0, 0, -0.5f), RunTime);
  if (WorldModule) WorldModule->Play();
  StartCoroutine(Co_Run(m_Use));
}

void RainbowConvertEffect::Shake(host::GameObject* object, bool start) {
  if (!object || !start) return;
  const host::Vector3 s = object->transform().localScale();
  m_ShakeScale.push_back(host::DOScale(object->transform(), s * 1.2f, VibrationTime));
  vibration = true;
}

host::Routine RainbowConvertEffect::Co_Run(unsigned use) {
  co_await host::Seconds(VibrationTime);
  if (use != m_Use) co_return;
  Shake(m_Start.get(), vibration_Start);
  Shake(m_End.get(), vibration_End);
  if (RunTime > VibrationTime) co_await host::Seconds(RunTime - VibrationTime);
  if (use != m_Use) co_return;
  RePosition();
  if (CompleteAction) CompleteAction();
  co_await host::Seconds(0.3f);
  if (use == m_Use) ReStore();
}

void RainbowConvertEffect::Update() {
  if (!vibration) return;
  // Every frame an x offset alternating +0.05 and -0.05 about the remembered place.
  const float offset = m_Shake++ % 2 == 0 ? 0.05f : -0.05f;
  for (auto [object, x, shaken] :
       {std::tuple{m_Start.get(), m_StartX, vibration_Start}, std::tuple{m_End.get(), m_EndX, vibration_End}})
    if (object && shaken) {
      const host::Vector3 p = object->transform().localPosition();
      object->transform().SetLocalPosition({x + offset, p.y, p.z});
    }
}

void RainbowConvertEffect::RePosition() {
  const bool shook = vibration;
  vibration = false;
  for (host::TweenPtr& t : m_ShakeScale)
    if (t) t->Kill();
  m_ShakeScale.clear();
  for (auto [object, x, shaken] :
       {std::tuple{m_Start.get(), m_StartX, vibration_Start}, std::tuple{m_End.get(), m_EndX, vibration_End}}) {
    if (!object) continue;
    const host::Vector3 p = object->transform().localPosition();
    object->transform().SetLocalPosition({x, p.y, p.z});
    if (shook && shaken) object->transform().SetLocalScale({1, 1, 1});
  }
}

void RainbowConvertEffect::ReStore() {
  ++m_Use;
  vibration = false;
  m_Start = nullptr;
  m_End = nullptr;
  CompleteAction = nullptr;
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}
