#pragma once
// RainbowMoveEffect: a glow that flies from one object to another and shakes the one it reaches;
// RainbowBigEffect: the big rainbow burst's look, with no behaviour of its own. Nothing in the game
// calls either; they are kept for templates that may carry them.

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "host/core/Tween.h"

class Board;

class RainbowMoveEffect : public host::Component {
 public:
  float VibrationTime = 0.8f;
  host::Ref<host::GameObject> m_StartItem;
  host::Ref<host::GameObject> m_EndItem;
  float m_Time = 0;
  host::TweenPtr tweenScale;
  host::Vector3 m_EndPos;
  Board* m_Board = nullptr;
  bool vibration = false;
  bool on = true;

  // From start (0.15 nearer the viewer) to end (2 nearer) in `time`; the end shakes from time + 0.1 s
  // and is put back on its x at `time`; back to the pool at time + 1.4 s.
  void SetInfo(host::GameObject* start, host::GameObject* end, float time);
  void Update() override;

 private:
  host::Routine Co_Run(float time);
  float m_EndX = 0;
  int m_Shake = 0;
};

class RainbowBigEffect : public host::Component {};
