#pragma once
// GravityDisplayer: a cell's arrow showing from which side pieces fall into it. Played, the arrow
// slides 0.52 units along the fall in 0.8 s while its opacity follows `alphaCurve`, and after 0.12 s
// it plays the arrows of the cells that take their pieces from this one, so the show ripples down
// every chain from its upstream end. One showing plays each arrow once (a cyclic chain ends). Any
// accepted press on a piece fades every arrow out in 0.3 s. A permanently blocked cell's arrow stays
// invisible. Each arrow runs one animation at a time: Play and Disable stop whichever is running.

#include <string>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/view/AnimationCurve.h"

class Board;
class Item;
namespace host {
class SpriteRenderer;
class Template;
class Transform;
}  // namespace host

class GravityDisplayer : public host::Component {
 public:
  // False once an arrow of a cell not falling from the top has been played; true at stage start.
  static inline bool UseDefaultGravity = true;

  // Arrow sprite per DROP_DIR (U, D, L, R, List).
  std::vector<std::string> m_dropDirections;
  host::SpriteRenderer* m_target = nullptr;
  host::Transform* m_targetTransform = nullptr;
  host::AnimationCurve alphaCurve;
  host::AnimationCurve positionCurve;
  host::Vector3 offset{0, 0, -10};
  Board* m_Board = nullptr;

  // The arrow child of a cell template, with its sprites and curves.
  static void BuildTemplate(host::GameObject& cell);

  static void ClearData();
  void Play();
  // A drop head's arrow, as the match controller shows them: begins a new showing when it is the
  // first of its frame.
  void PlayHead();
  void Disable();
  void OnClickItem(Item* item);
  static host::Vector3 GetDropPosition(DROP_DIR dir);

  // The arrow's opacity now.
  float opacity() const;
  bool playing() const { return m_State == State::Playing; }
  bool fading() const { return m_State == State::Fading; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Idle, Playing, Fading };
  void Step();
  void SetState(State state);
  void SetOpacity(float a);
  bool Blocked() const;

  State m_State = State::Idle;
  float m_T = 0;
  float m_From = 0;
  bool m_Fed = false;
  int m_StartFrame = -1;
  int m_Showing = 0;
  host::Vector3 m_ToPos;
  std::uint64_t m_ClickToken = 0;
  static inline int s_Showing = 0;
  static inline int s_ShowingFrame = -1;
};
