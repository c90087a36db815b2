// MatchManager: the swap of two pieces, the combo counter and the running score.

#include <algorithm>

#include "board/flow/BoardHooks.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/flow/Score.h"
#include "host/core/Time.h"

namespace {

// Carries out a swap from request to settled board, and keeps the combo and score totals.
// Co_Switching exchanges the cells' pieces, tests for lines, plays the crossing, and then ends in
// one of three ways: a combination, a return, or an accepted swap. The first and last go through
// SpendMove and start the Matching step; a return costs nothing. isSwitching spans the whole
// routine, and each exit after it is set must clear it.
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

host::Vector3 Lerp(host::Vector3 a, host::Vector3 b, float t) { return a + (b - a) * t; }

// Scale along a swap: from 1 to `peak` over the first half of the progress and back over the second.
float SwapScale(float progress, float peak) {
  // With a peak of 1.5, progress 0.25 gives 1.25, 0.5 gives 1.5 and 0.75 gives 1.25 again. The
  // clamp matters because the last frame usually overshoots 1.
  const float p = Clamp01(progress);
  return p < 0.5f ? 1.f + (peak - 1.f) * (2.f * p) : peak + (1.f - peak) * (2.f * (p - 0.5f));
}

void Place(Item* item, host::Vector3 from, host::Vector3 to, float progress, float peak) {
  item->transform().SetPosition(Lerp(from, to, Clamp01(progress)));
  const float s = SwapScale(progress, peak);
  item->transform().SetLocalScale({s, s, s});
}

const host::Vector3 kNearer{0, 0, -1};

}  // namespace

void MatchManager::Switching(Item* a, Item* b) {
  if (isSwitching || !a || !b) return;
  StartCoroutine(Co_Switching(host::Ref<Item>(a), host::Ref<Item>(b)));
}

host::Routine MatchManager::Co_Switching(host::Ref<Item> refA, host::Ref<Item> refB) {
  Item* a = refA.get();
  Item* b = refB.get();
  Board* cellA = a->m_Board;
  Board* cellB = b->m_Board;
  if (!cellA || !cellB || !cellA->IsNowItemSwitch() || !cellB->IsNowItemSwitch()) co_return;
  isSwitching = true;
  MatchHooks::Sound("blockchange", 0.6f);
  MatchHooks::Call(MatchHooks::SwitchEffect, a);
  MatchHooks::Call(MatchHooks::SwitchEffect, b);

  const host::Vector3 pa = cellA->GetBoardPos();
  const host::Vector3 pb = cellB->GetBoardPos();
  float speed = 7;
  float progress = 0;
  const bool aCombines = a->CheckCombine(b->m_ItemType);
  const bool bCombines = b->CheckCombine(a->m_ItemType);
  const bool pair = aCombines || bCombines;
  int aroundA = 0, aroundB = 0;
  if (pair) {
    b->transform().SetPosition(pb + kNearer * (aCombines ? -0.1f : 0.1f));
  } else {
    cellA->SetItem(b);
    cellB->SetItem(a);
    aroundA = static_cast<int>(cellA->FindMatchesAround(2).size());
    aroundB = static_cast<int>(cellB->FindMatchesAround(2).size());
  }
  float start = host::Time::time();

  while (progress < 1) {
    co_await host::EndOfFrame();
    if (!refA || !refB) break;
    const float elapsed = host::Time::time() - start;
    speed += elapsed;
    progress = elapsed * speed;
    Place(a, pa + kNearer * 0.3f, pb, progress, 1.5f);
    if (!pair) Place(b, pb + kNearer * 0.2f, pa, progress, 0.7f);
  }
  if (!refA || !refB) {
    isSwitching = false;
    co_return;
  }

  if (pair) {
    if (dynamic_cast<ZerevOzu*>(a)) a->transform().SetPosition(pa);
    if (aCombines)
      cellA->CombineBrust(b->m_ItemType);
    else
      cellB->CombineBrust(a->m_ItemType);
    a->m_BrustEffect = false;
    a->m_BrustArround = false;
    SpendMove(a, b);
    BaseStep::isItemStep = true;
    ComboPlus(false);
    SetStep(StepType::Matching);
    isSwitching = false;
    co_return;
  }

  if (aroundA < 1 && aroundB < 1) {
    MatchHooks::Sound("popup", 0.6f);
    cellA->SetItem(a);
    cellB->SetItem(b);
    start = host::Time::time();
    speed = 5;
    progress = 0;
    while (progress < 1) {
      co_await host::EndOfFrame();
      if (!refA || !refB) break;
      const float elapsed = host::Time::time() - start;
      speed += 2 * elapsed;
      progress = elapsed * speed;
      Place(a, pb + kNearer * 0.3f, pa, progress, 1.5f);
      Place(b, pa + kNearer * 0.2f, pb, progress, 0.7f);
    }
    isSwitching = false;
    co_return;
  }

  a->m_Board = cellB;
  b->m_Board = cellA;
  cellA->IsMatchingCheck = true;
  cellB->IsMatchingCheck = true;
  SpendMove(a, b);
  BaseStep::isItemStep = true;
  SetStep(StepType::Matching);
  isSwitching = false;
}

// Called once for each swap that counts. Mission and item managers may be absent, but
// SwitchingApply is invoked regardless.
void MatchManager::SpendMove(Item* a, Item* b) {
  if (MissionManager* mission = Mission()) {
    mission->MoveLimitApply();
    mission->MissionInterval();
  }
  if (ItemManager* items = ItemManager::Instance()) {
    items->Donut_IntervalApply();
    items->Spiral_IntervalApply();
    items->TimeBomb_IntervalApply();
    items->Mystery_IntervalApply();
    items->Chameleon_IntervalApply();
    items->Key_IntervalApply();
  }
  SwitchingApply.Invoke();
  if (MatchHooks::Call(MatchHooks::IsTutorial)) MatchHooks::Call(MatchHooks::TutorialSwitchingApply, a, b);
}

void MatchManager::ComboPlus(bool sound) {
  if (sound) MatchHooks::Sound("combo1", 0.6f);
  if (m_MatchState == MatchState::Playing) ++ComboCnt;
}

// The count restarts at 1, not 0, so the first value reported is 4. It is reset even outside
// Playing.
void MatchManager::ComboText() {
  if (m_MatchState == MatchState::Playing && ComboCnt > 3)
    MatchHooks::Call(MatchHooks::AchievementCompare, 3, ComboCnt);
  ComboCnt = 1;
}

void MatchManager::ScoreTextShow(Board* board, std::int64_t score, ColorType color) {
  GameScore = Score::Add(GameScore, score);
  MatchHooks::Call(MatchHooks::ScoreUpdate, GameScore);
  if (board && BoardHooks::ScoreText) BoardHooks::ScoreText(board, score, color);
}

void MatchManager::MatchBrust(const std::vector<Board*>& boards) {
  for (Board* b : boards) {
    if (!b || !b->IsMatchBrust) continue;
    // Cleared before the burst, so a cell listed twice bursts once.
    b->IsMatchBrust = false;
    // Read before Brust, which may change the cell's piece.
    const ItemType t = b->m_item ? b->m_item->m_ItemType : ItemType::None;
    const bool line = t == ItemType::Line_X || t == ItemType::Line_Y || t == ItemType::Line_C;
    b->Brust(false, line ? 0.1f : 0.f, false, true);
  }
}
