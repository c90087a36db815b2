#pragma once
// RainbowConvertEffect: a glow that travels from one object to another and then calls back.
// Nothing in the game uses it yet; EffectManager::GetRainbowConvertEffect hands out pooled copies.

#include <functional>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

namespace host {
class ParticleSystem;
class Template;
}  // namespace host

class RainbowConvertEffect : public host::Component {
 public:
  enum class EffectOptions : int { None = 0, Vibration_Start = 1, Vibration_End = 2, Scale = 4 };

  float VibrationTime = 0.9f;
  host::Ref<host::GameObject> m_Start;
  host::Ref<host::GameObject> m_End;
  float RunTime = 0;
  host::ParticleSystem* WorldModule = nullptr;
  host::Vector3 StartPosition{};
  host::Vector3 EndPosition{};
  std::function<void()> CompleteAction;
  bool on = true;

  // The template "PF_RainbowConvertEffect".
  static const host::Template* RegisterTemplate();

  // Travels from `start` to `end` in `time` s, then calls onComplete; back to the pool 0.3 s later.
  void SetInfo(host::GameObject* start, host::GameObject* end, float time, ColorType colorType,
               std::vector<EffectOptions> options, std::function<void()> onComplete);
  void ReStore();

 private:
  host::Routine Co_Run(unsigned use);
  unsigned m_Use = 0;
};
