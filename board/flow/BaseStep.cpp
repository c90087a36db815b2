#include "board/flow/BaseStep.h"

#include <algorithm>

#include "board/flow/BoardPort.h"
#include "board/flow/ItemSteps.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"

bool BaseStep::SpecialItmeStep_Before() {
  // On true the step has already changed, so the caller must do nothing more.
  if (isItemStep) return false;
  if (MissionMgr && MissionMgr->GetMissionLeftCnt(MissionType::Bear, MissionKind::Bear) <= 0 &&
      JellyBearItem::m_Count > 0)
    BearJumpStep::ReplaceBear();
  MatchMgr->SetStep(StepType::Mission);
  return true;
}

void BaseStep::SpecialItemStep_After() { MatchMgr->SetStep(StepType::Mission); }

namespace {

bool IsFood(ItemType t) {
  return t == ItemType::Misson_Food1 || t == ItemType::Misson_Food2 || t == ItemType::Misson_Food3 ||
         t == ItemType::Misson_Food4;
}

}  // namespace

void BaseStep::CheckFood() {
  for (Panel* p : Board::ListFoodArvPanel) {
    Board* b = p ? p->m_Board : nullptr;
    if (!b || !b->m_item || b->IsDropAnim || b->IsItemBrusting) continue;
    if (!IsFood(b->m_item->m_ItemType)) continue;
    p->PlaySpriteTweenScale(1.5f);
    b->Take();
  }
}

void BaseStep::CheckRing() {
  auto& rings = Board::ListRingPanel;
  for (int i = static_cast<int>(rings.size()) - 1; i >= 0; --i) {
    // A ring's completion erases it from this list, possibly while the loop runs, hence the
    // backward walk and the fresh size test.
    if (i >= static_cast<int>(rings.size())) continue;
    RingPanel* ring = rings[i];
    Board* cell = ring ? ring->m_Board : nullptr;
    if (!cell) continue;
    const ColorType color = ring->m_Color;
    const BoardSet drops = cell->Drops();
    for (int d = 0; d < drops.size(); ++d) {
      Board* src = drops[d];
      if (!src || !src->m_item || src->IsItemBrusting || src->IsDropAnim) continue;
      if (src->m_item->m_ItemType != ItemType::Normal || src->m_item->m_Color != color) continue;
      cell->SeleteDropIndex = d;
      ring->Brust(src, [cell, ring](bool, Panel*) {
        cell->IsRingBoard = false;
        auto& list = Board::ListRingPanel;
        list.erase(std::remove(list.begin(), list.end(), ring), list.end());
      });
      break;
    }
  }
}
