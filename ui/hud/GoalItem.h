#pragma once
// GoalItem: one goal slot of the heads-up display. For now only the sprite name of each goal
// kind, which the display, its flying pieces and the goals window share.

#include <string_view>

#include "frame/BoardEnums.h"

class GoalItem {
 public:
  // The sprite of a goal kind; empty for None and any value outside the table.
  static std::string_view GetMissionSpriteName(MissionKind kind);
};
