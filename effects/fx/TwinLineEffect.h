#pragma once
// TwinLineEffect: the twin beams of the bonus cross (diagonal), or a single row or column beam.
//
// A pooled copy taken through EffectManager::GetTwinLineEffect; the beams show for their duration
// (scale_time, or scale_time_bonus for the bonus cross) and the copy goes back to the pool 1 s
// after the call. Only the beams' sprite, visibility and timing are kept here; their look comes
// with the drawing of effects.

#include <string>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Routine.h"

namespace host {
class Template;
}

class TwinLineEffect : public host::Component {
 public:
  // Beam sprite per colour (colour - 1).
  std::vector<std::string> m_ListLineSpr;
  host::GameObject* LineX = nullptr;
  host::GameObject* LineY = nullptr;
  host::GameObject* LineCL = nullptr;
  host::GameObject* LineCR = nullptr;
  float scale_x = 1.5f;
  float scale_y = 30;
  float scale_time = 1.1f;
  float scale_out = 0.5f;
  float scale_y_bonus = 5;
  float scale_time_bonus = 0.45f;
  float scale_up_time = 0.45f;
  float move_amount = 0.3f;
  // The sprite the last use gave its beams.
  std::string m_Sprite;

  // The template "PF_TwinLineEffect".
  static const host::Template* RegisterTemplate();

  void Awake() override;

  void LineCEffect(host::Vector3 pos, ColorType color, bool bonus);
  void LineXEffect(host::Vector3 pos, ColorType color);
  void LineYEffect(host::Vector3 pos, ColorType color);
  void Reset(host::Vector3 pos);
  void Restore();

 private:
  void Begin(host::Vector3 pos, ColorType color, bool bonus, std::initializer_list<host::GameObject*> beams);
  host::Routine Co_Run(float duration, std::vector<host::GameObject*> beams);
};
