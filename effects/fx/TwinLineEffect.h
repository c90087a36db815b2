#pragma once
// TwinLineEffect: the twin beams of the bonus cross (diagonal), or a single row or column beam.
//
// A pooled copy taken through EffectManager::GetTwinLineEffect; the beams show for their duration
// (scale_time, or scale_time_bonus for the bonus cross) and the copy goes back to the pool 1 s
// after the call. Each beam has two halves (Alpha, Beta) showing the colour's beam sprite: the beams
// stretch over the duration, widen to scale_x over scale_up_time (ease in-sine) and then narrow to
// nothing, their halves slide apart by move_amount, and from scale_out of the duration they fade.
// The show is worked out each frame from the time since the call.

#include <map>
#include <string>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Routine.h"

namespace host {
class SpriteRenderer;
class Template;
}  // namespace host

class TwinLineEffect : public host::Component {
 public:
  // Beam sprite per colour (colour - 1).
  std::vector<std::string> m_ListLineSpr;
  host::GameObject* LineX = nullptr;
  host::GameObject* LineY = nullptr;
  host::GameObject* LineCL = nullptr;
  host::GameObject* LineCR = nullptr;
  host::SpriteRenderer* LineX_Alpha = nullptr;
  host::SpriteRenderer* LineX_Beta = nullptr;
  host::SpriteRenderer* LineY_Alpha = nullptr;
  host::SpriteRenderer* LineY_Beta = nullptr;
  host::SpriteRenderer* LineCL_Alpha = nullptr;
  host::SpriteRenderer* LineCL_Beta = nullptr;
  host::SpriteRenderer* LineCR_Alpha = nullptr;
  host::SpriteRenderer* LineCR_Beta = nullptr;
  host::Color InitializedColor = host::Color::white();
  std::map<host::GameObject*, std::vector<host::SpriteRenderer*>> m_SpritesDict;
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
  void SetSprite(host::GameObject* beam, const std::string& sprite);
  void SetColor(host::GameObject* beam, host::Color color);
  void Reset(host::Vector3 pos);
  void Restore();

  void Update() override;
  // Seconds since the last call; below zero when none runs.
  float elapsed() const { return m_Elapsed; }

 private:
  void Begin(host::Vector3 pos, ColorType color, bool bonus, std::initializer_list<host::GameObject*> beams);
  void Pose(float t);
  struct Run {
    float length = 1, duration = 1, slide = 0;
    bool bonus = false;
  } m_Run;
  std::vector<host::GameObject*> m_Beams;
  float m_Elapsed = -1;
  int m_StartFrame = -1;
};
