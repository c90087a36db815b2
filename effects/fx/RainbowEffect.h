#pragma once
// RainbowEffect: the lightning bolt of the rainbow sweep and of the colour-thunder booster.
//
// A pooled copy taken through EffectManager::GetRainbowEffect joins two objects for one use; the
// caller hands it back with ReStore, or SetInfo's isRestore hands it back after `time` seconds. A
// bolt whose two ends coincide is not shown.

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

namespace host {
class LightningBolt;
class LineRenderer;
class ParticleSystem;
class Template;
}  // namespace host

class RainbowEffect : public host::Component {
 public:
  host::LightningBolt* m_LightningBolt = nullptr;
  host::LineRenderer* m_LineRenderer = nullptr;
  host::ParticleSystem* m_Point = nullptr;
  host::Ref<host::GameObject> m_Start;
  host::Ref<host::GameObject> m_End;

  // The template "PF_CashThunder".
  static const host::Template* RegisterTemplate();

  void OnEnable() override;

  // Joins `start` (offset z start_z) to `end` (offset z end_z); the colour number is 5 - color.
  // `dis` is not used.
  void SetInfo(host::GameObject* start, host::GameObject* end, float dis, int color, float start_z, float end_z,
               float time, bool isRestore);
  // Forgets both ends and goes back to the pool.
  void ReStore();

  // Whether the bolt is drawn now.
  bool IsShown() const { return m_Shown; }

 private:
  host::Routine Co_ReStore(float time, unsigned use);
  bool m_Shown = false;
  unsigned m_Use = 0;
};
