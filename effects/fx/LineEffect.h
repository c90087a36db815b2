#pragma once
// LineEffect: the beams of a line clearer: two shooting left and right (row), up and down
// (column), or four along the diagonals (cross), from the bursting cell in the piece's colour.
//
// A pooled copy taken through EffectManager::GetLineEffect; each use resets every beam, shows its
// own and hands the copy back m_DistroyTime seconds later.

#include <vector>

#include "board/cells/SQR_DIR.h"
#include "frame/BoardEnums.h"
#include "host/core/Math.h"
#include "host/core/Component.h"
#include "host/core/Routine.h"

class Moving;
namespace host {
class ParticleSystem;
class Template;
}  // namespace host

class LineEffect : public host::Component {
 public:
  std::vector<host::GameObject*> m_LienObject;
  std::vector<Moving*> m_Movings;
  // Per beam: main, sparkle and coloured particles.
  std::vector<host::ParticleSystem*> m_particle;
  std::vector<host::ParticleSystem*> m_Twinkleparticle;
  std::vector<host::ParticleSystem*> m_Colorparticle;
  float m_Speed = 12;
  float m_DistroyTime = 1;
  // The display colour the particles are tinted with by the last use.
  host::Color m_Tint;

  // The template "PF_LineEffect" (four beams).
  static const host::Template* RegisterTemplate();

  void Awake() override;

  void LineXEffect(host::Vector3 pos, ColorType color, host::Vector3 scale);
  void LineYEffect(host::Vector3 pos, ColorType color, host::Vector3 scale);
  void LineCEffect(host::Vector3 pos, ColorType color, host::Vector3 scale, bool bonus);

  // The beam's turn about the view axis, in degrees (a beam at 0 points up).
  static float GetDirToEulerAngles(SQR_DIR dir);
  // The beams shown now, by index.
  std::vector<int> ShownBeams() const;

 private:
  void Show(host::Vector3 pos, ColorType color, host::Vector3 scale, std::initializer_list<SQR_DIR> dirs);
  void ResetTransform();
  void ShowLine(host::GameObject* beam, SQR_DIR dir, host::Vector3 scale, host::Vector3 pos);
  void SpeedLine();
  host::Routine Co_Restore(float time);
  void Restore();
};
