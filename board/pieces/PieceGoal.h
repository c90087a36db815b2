#pragma once
// PieceGoal: reports the goal unit of a piece leaving the board, once per piece.

#include "board/flow/MissionManager.h"
#include "board/pieces/Item.h"
#include "host/core/GameObject.h"

struct PieceGoal {
  static void Apply(Item& item, MissionType type, MissionKind kind) {
    if (item.m_MissionApplied) return;
    item.m_MissionApplied = true;
    if (MissionManager* mission = MissionManager::Instance()) mission->MissionApply(item.gameObject(), type, kind);
  }
};
