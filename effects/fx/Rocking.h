#pragma once
// Rocking: a tilt about the view axis. A cycle waits DelayTime and RepeatTime, turns Terget to
// RotateZ_Min over RepeatTime, and RepeatTime after that turn began turns it to RotateZ_Max; looping,
// it rests DelayTime and swings again (with the defaults: wait 1.1 s, -10 degrees in 1 s, +10 in 1 s).
// Hidden, it goes back to its rest position unless that is the origin.

#include "effects/fx/WorldObjectAnimation.h"
#include "host/core/Math.h"
#include "host/core/Routine.h"

namespace host {
class GameObject;
}

class Rocking : public WorldObjectAnimation {
 public:
  host::GameObject* Terget = nullptr;
  host::Vector3 m_StartPos;
  int RotateZ_Max = 10;
  int RotateZ_Min = -10;
  float DelayTime = 0.1f;
  float RepeatTime = 1;

  bool IsPlay() const override { return m_IsPlay; }
  void Actor() override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  host::Routine Co_Right();
  host::Routine Co_Left();
  void Turn(float z);
};
