#pragma once
// A stage record that every stage check passes: three colours, a move limit and one colour goal.

#include "frame/Stage.h"

inline Stage PlayableStage() {
  Stage s;
  s.limit_Move = 20;
  for (int c = 0; c < 3; ++c) s.appearColor[c] = true;
  s.isOrderNMission = true;
  s.missionInfo = {MissionInfo{MissionType::OrderN, MissionKind::Red, 10}};
  return s;
}
