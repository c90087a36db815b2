/*
 * Collects a food piece after a short wait and maps its kind to the matching food goal.
 */
#include "board/pieces/FoodItem.h"

#include "board/flow/MatchHooks.h"
#include "board/pieces/PieceGoal.h"

void FoodItem::Take(Callback Complete) { StartCoroutine(Co_Take(std::move(Complete))); }

host::Routine FoodItem::Co_Take(Callback Complete) {
  co_await host::Seconds(0.5f);
  MatchHooks::Sound("object_down", 0.6f);
  if (Complete) Complete();
}

void FoodItem::MissionApply() {
  MissionKind kind = MissionKind::None;
  switch (m_ItemType) {
    case ItemType::Misson_Food1: kind = MissionKind::StrawberryCake; break;
    case ItemType::Misson_Food2: kind = MissionKind::ChocolatePiece; break;
    case ItemType::Misson_Food3: kind = MissionKind::MintCake; break;
    case ItemType::Misson_Food4: kind = MissionKind::Parfait; break;
    // A kind outside the four foods is marked as applied without counting, so kind never reaches
    // PieceGoal as None.
    default: m_MissionApplied = true; return;
  }
  PieceGoal::Apply(*this, MissionType::Food, kind);
}
