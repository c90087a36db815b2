#pragma once
// Dounce: a vertical bob. A cycle waits m_DelayTime and RepeatTime, sinks DownMove x MoveMultiply
// units over RepeatTime, and RepeatTime after the sink began rises UpMove x MoveMultiply units;
// looping, it pauses m_DelayTime at the top and sinks again (with the defaults: rest 1.1 s, sink 1 s,
// rise 1 s, pause 0.1 s). Hidden, it stops its move and, unless its rest is the origin, goes back to
// it. A cycle is marked running as Actor begins, so a second Actor while the first waits (the first
// activation starts and shows the object) starts no second cycle.

#include "effects/fx/WorldObjectAnimation.h"
#include "host/core/Math.h"
#include "host/core/Routine.h"
#include "host/core/Tween.h"

class Dounce : public WorldObjectAnimation {
 public:
  host::Vector3 m_StartPos;
  int UpMove = 5;
  int DownMove = 5;
  float MoveMultiply = 1;
  float m_DelayTime = 0.1f;
  float RepeatTime = 1;
  bool RandomStartDelay = false;
  bool Snapping = false;
  host::TweenPtr tween;

  bool IsPlay() const override { return m_IsPlay; }
  void Actor() override;
  void ResetPos() {}

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  host::Routine Co_Actor();
  host::Routine Co_Down();
  host::Routine Co_Up();
  void Move(float dy);
  bool started_ = false;
};
