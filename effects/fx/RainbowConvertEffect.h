#pragma once
// RainbowConvertEffect: a glow that travels from one object to another and then calls back; with
// the options it shakes the start or end object (scale 1.2 over VibrationTime, then an x offset
// of +-0.05 every frame) until the glow arrives, when both are put back. Nothing in the game uses
// it; EffectManager::GetRainbowConvertEffect hands out pooled copies.

#include <functional>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "host/core/Tween.h"

namespace host {
class ParticleSystem;
class Template;
}  // namespace host

class Board;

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
  Board* m_Board = nullptr;
  bool vibration = false;
  bool on = true;
  bool vibration_End = false;
  bool vibration_Start = false;

  // The template "PF_RainbowConvertEffect".
  static const host::Template* RegisterTemplate();

  // Travels from `start` to `end` in `time` s, then calls onComplete; back to the pool 0.3 s later.
  void SetInfo(host::GameObject* start, host::GameObject* end, float time, ColorType colorType,
               std::vector<EffectOptions> options, std::function<void()> onComplete);
  void ReStore();
  // Both objects back on their remembered x (and scale 1 when shaken).
  void RePosition();
  void Update() override;

 private:
  host::Routine Co_Run(unsigned use);
  void Shake(host::GameObject* object, bool on);
  unsigned m_Use = 0;
  float m_StartX = 0, m_EndX = 0;
  std::vector<host::TweenPtr> m_ShakeScale;
  int m_Shake = 0;
};
