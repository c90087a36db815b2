#include "board/flow/BearSteps.h"

#include <algorithm>
#include <typeinfo>

#include "board/flow/BoardPort.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/pieces/BombItem.h"
#include "board/pieces/ButterFlyItem.h"
#include "board/pieces/JellyBearItem.h"
#include "board/pieces/LineCItem.h"
#include "board/pieces/LineItem.h"
#include "board/pieces/RainbowItem.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"

namespace {

// The bear steps ask it of every cell each turn; nothing derives from the bear, so its exact type
// answers as a cast would.
bool IsBear(const Item* item) { return item && typeid(*item) == typeid(JellyBearItem); }

// Without a goal manager the goal counts as open, so bears stay and keep spawning.
bool BearGoalDone(const Stage& s, const MissionManager* mission) {
  return s.isBearMission && mission && mission->GetMissionLeftCnt(MissionType::Bear, MissionKind::Bear) <= 0;
}

// The bear leaves the board: a plain piece of its colour takes its place.
void LeaveBoard(Board* b) {
  // The old piece must still be in the cell here, because its colour is read for the new one.
  b->GenItem(ItemType::Normal, b->m_item->m_Color, false, false);
  MatchHooks::Sound("bear_goal", 0.6f);
}

}  // namespace

void BearJumpStep::ReplaceBear() {
  MatchManager* mm = MatchManager::Instance();
  if (!mm) return;
  for (Board* b : mm->m_ListBoard) {
    if (!b || !IsBear(b->m_item)) continue;
    LeaveBoard(b);
    if (EffectPort* fx = EffectPort::Get()) {
      const host::Vector3 p = b->GetBoardPos();
      fx->ItemChangeEffect(p.x, p.y, p.z);
    }
  }
}

void BearJumpStep::Step_Init() {
  JumpCnt = 0;
  board = top_board = nullptr;
  Bears.clear();
}

void BearJumpStep::Step_Play() {
  Bears.clear();
  JumpCnt = 0;
  if (BearGoalDone(MatchMgr->m_CSD, MissionMgr) && JellyBearItem::m_Count > 0) {
    ReplaceBear();
    return;
  }
  for (Board* b : MatchMgr->m_ListBoard) {
    board = b;
    if (!b || !b->m_item || !b->IsPanelItemDrop() || !IsBear(b->m_item)) continue;
    // Under upward or sideways gravity the loop meets a bear again where it jumped to.
    if (std::find(Bears.begin(), Bears.end(), b->m_item) != Bears.end()) continue;
    top_board = b->GetDropBoard();
    // With no cell to climb to, or on a warp exit, the bear leaves at once without a jump; on a
    // conveyor it stays where it is.
    if (!top_board || b->IsWarpOutBoard) {
      if (!b->GetConveyerBeltPanel()) LeaveBoard(b);
      continue;
    }
    Board* t = top_board;
    // A bear facing an empty cell, a held piece or another bear waits for a later turn.
    if (t->m_item && t->IsPanelItemDrop() && !IsBear(t->m_item)) {
      Bears.push_back(b->m_item);
      ++JumpCnt;
      JellyBearJump(b, t, [this] { --JumpCnt; });
    }
  }
}

void BearJumpStep::Step_Process() {
  if (JumpCnt <= 0) MatchMgr->SetStep(StepType::BearSpawn);
}

void BearJumpStep::JellyBearJump(Board* c, Board* t, std::function<void()> complete) {
  MatchHooks::Sound("bear_jump", 0.6f);
  Item* bear = c->m_item;
  Item* other = t->m_item;
  c->SetItem(other);
  t->SetItem(bear);
  bear->m_Board = t;
  other->m_Board = c;
  host::Vector3 bp = bear->transform().position();
  bp.z -= 0.3f;
  bear->transform().SetPosition(bp);
  const host::Vector3 cp = c->GetBoardPos(), tp = t->GetBoardPos();
  host::Transform& bt = bear->transform();
  auto seq = host::Sequence::Create();
  seq->Insert(0.f, host::DOMove(other->transform(), {cp.x, cp.y, other->transform().position().z}, 0.5f)
                       ->SetEase(host::Ease::OutQuart));
  seq->Insert(0.f, host::DOMove(bt, {tp.x, tp.y, bp.z}, 0.5f)->SetEase(host::Ease::InOutBack));
  seq->Insert(0.f, host::DOScaleY(bt, 0.8f, 0.1f)->SetEase(host::Ease::InQuart));
  seq->Insert(0.1f, host::DOScaleY(bt, 1.1f, 0.3f)->SetEase(host::Ease::OutQuart));
  seq->Insert(0.4f, host::DOScaleY(bt, 1.f, 0.1f)->SetEase(host::Ease::InQuart));
  seq->Insert(0.1f, host::DOScaleX(bt, 0.9f, 0.1f)->SetEase(host::Ease::OutQuart));
  seq->Insert(0.4f, host::DOScaleX(bt, 1.f, 0.1f)->SetEase(host::Ease::OutQuart));
  seq->OnComplete([c, t, complete] {
    c->IsMatchingCheck = true;
    t->IsMatchingCheck = true;
    if (complete) complete();
  });
  seq->SetTarget(bear->gameObject());
}

void BearSpawnStep::Step_Init() {
  SpwanCnt = 0;
  Bear_Interval = 0;
  // A count of 0 would make the draw in Step_Play pick no cell at all, so it is raised to 1 in the
  // match's stage data.
  if (MatchMgr->m_CSD.Bear_SpawnCount == 0) MatchMgr->m_CSD.Bear_SpawnCount = 1;
}

void BearSpawnStep::Step_Play() {
  const Stage& s = MatchMgr->m_CSD;
  if (Board::ListBearStartPanel.empty() || BearGoalDone(s, MissionMgr) || JellyBearItem::m_Count >= s.Bear_MaxExist) {
    SpecialItemStep_After();
    return;
  }
  // With an interval of 3 the counter goes to 1, then 2, and the third play spawns and resets it.
  // Plays that return above, with the board full or the goal done, do not advance it.
  if (Bear_Interval + 1 < s.Bear_Interval) {
    ++Bear_Interval;
    SpecialItemStep_After();
    return;
  }
  Bear_Interval = 0;
  SpwanCnt = 0;
  List_PanelIndex.clear();
  for (int i = 0; i < static_cast<int>(Board::ListBearStartPanel.size()); ++i) List_PanelIndex.push_back(i);
  List_SpwanPanels.clear();
  const int want = s.Bear_SpawnCount;
  // Each round removes the index it drew, so no start cell is picked twice and the loop ends even
  // if too few cells qualify.
  while (!List_PanelIndex.empty() && static_cast<int>(List_SpwanPanels.size()) < want) {
    const int k = host::Random::Range(0, static_cast<int>(List_PanelIndex.size()));
    Panel* start = Board::ListBearStartPanel[List_PanelIndex[k]];
    List_PanelIndex.erase(List_PanelIndex.begin() + k);
    Board* cell = start ? start->m_Board : nullptr;
    Item* item = cell ? cell->m_item : nullptr;
    if (!item || IsBear(item)) continue;
    // A special piece is replaced only when the other start cells cannot make up the count.
    const bool special = dynamic_cast<LineItem*>(item) || dynamic_cast<LineCItem*>(item) ||
                         dynamic_cast<BombItem*>(item) || dynamic_cast<RainbowItem*>(item) ||
                         dynamic_cast<ButterFlyItem*>(item);
    // With two wanted and none chosen, a special piece is passed over while two start cells
    // remain, but taken when only one does.
    if (special && !List_PanelIndex.empty() &&
        static_cast<int>(List_PanelIndex.size() + List_SpwanPanels.size()) >= want)
      continue;
    List_SpwanPanels.push_back(start);
  }
  for (Panel* start : List_SpwanPanels) {
    // The wanted number ignores how much room is left, so the cap is tested again before each
    // bear.
    if (JellyBearItem::m_Count >= s.Bear_MaxExist) break;
    if (!start->m_Board->GenItem(ItemType::JellyBear, ColorType::Rnd, false, false)) continue;
    ++SpwanCnt;
    JellyBearSpawn(start, [this] { --SpwanCnt; });
  }
}

void BearSpawnStep::Step_Process() {
  if (SpwanCnt <= 0) SpecialItemStep_After();
}

void BearSpawnStep::JellyBearSpawn(Panel* start, std::function<void()> complete) {
  MatchHooks::Sound("bear_jump", 0.6f);
  start->PlaySpriteTweenScale(1.2f);
  Board* cell = start->m_Board;
  // Relies on GenItem having just put the bear into the start's cell.
  Item* bear = cell->m_item;
  bear->transform().SetLocalScale(host::Vector3::zero());
  host::DOScale(bear->transform(), 0.8f, 0.5f)->SetEase(host::Ease::OutBack)->OnComplete([cell, complete] {
    cell->IsMatchingCheck = true;
    if (complete) complete();
  });
}
