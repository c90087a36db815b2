// MatchManager: the bonus time after a clear (moves left become bonus pieces, then every special
// piece left is fired) and the reward pieces placed outside it (continue and rewarded-ad pieces).

#include <algorithm>

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "frame/ObjectPool.h"
#include "host/core/Random.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"

namespace {

// Turns what is left after a clear into effects and points, and drops single reward pieces onto
// plain cells. Co_BonusTime draws cells from GetNormalItemBoard, starts an overlapping
// CreateBonusItem for each, then lets Co_AllBrustSpecialPiece fire the results. CreateCnt and
// m_BonusPending tie these together: the first makes firing wait for unfinished conversions, the
// second stops a cell from being drawn twice. The reward routines share the same random pick but
// await Co_CreateSpecailItem, so their pieces arrive one after another.
bool IsSpecial(ItemType t) {
  switch (t) {
    case ItemType::Line_X:
    case ItemType::Line_Y:
    case ItemType::Line_C:
    case ItemType::Bomb:
    case ItemType::Rainbow:
    case ItemType::BonusCross:
    case ItemType::BonusBomb:
    case ItemType::Butterfly: return true;
    default: return false;
  }
}

}  // namespace

host::Routine MatchManager::Co_BonusTime() {
  for (int i = 0; i < Stage::kColors; ++i) {
    const auto c = static_cast<ColorType>(i + 1);
    if (!m_CSD.appearColor[i] && std::find(m_AppearColor.begin(), m_AppearColor.end(), c) == m_AppearColor.end())
      m_AppearColor.push_back(c);
  }
  int remain_MoveCnt = m_CSD.limit_Move;
  if (remain_MoveCnt >= 1) {
    co_await host::Seconds(0.8f);
    MatchHooks::Call(MatchHooks::BonusTimeBanner);
    MatchHooks::Call(MatchHooks::PlayBGM, "clear_bgm");
    co_await host::Seconds(0.8f);
    while (remain_MoveCnt >= 1) {
      Board* cell = GetNormalItemBoard();
      if (!cell) {
        co_await Co_AllBrustSpecialPiece();
        // A board that still offers no plain piece ends the conversion; the rest is paid below.
        if (!GetNormalItemBoard()) break;
        continue;
      }
      --remain_MoveCnt;
      if (MissionManager* mission = Mission()) mission->ApplyOfBonusTime(remain_MoveCnt);
      StartCoroutine(CreateBonusItem(cell, false));
      if (IsTapToSkip) {
        MatchHooks::Call(MatchHooks::ShowSkipToStap, false);
        break;
      }
      co_await host::Seconds(0.1f);
    }
  } else {
    co_await host::Seconds(2.0f);
  }
  if (remain_MoveCnt != 0) {
    const int r = host::Random::Range(310, 330);
    ScoreTextShow(nullptr, std::int64_t{remain_MoveCnt} * r + std::int64_t{remain_MoveCnt} * 60, ColorType::None);
  }
  co_await Co_AllBrustSpecialPiece();
  if (IsTapToSkip) {
    // The result settles the score it reads, and a tap to skip leaves the last bursts' cascades
    // running: they come to rest first (the matching step ends in Clear only then).
    SetStep(StepType::Matching);
    if (m_StepType != StepType::Clear) co_await host::While([this] { return m_StepType != StepType::Clear; });
  }
  MatchHooks::Call(MatchHooks::ShowSkipToStap, false);
  MatchHooks::Call(MatchHooks::OpenWindow, FlowWindow::game_end_window);
  co_await host::Seconds(2.5f);
  MatchHooks::Call(MatchHooks::CloseWindow, FlowWindow::game_end_window);
  SetMatchState(MatchState::GameClear);
}

host::Routine MatchManager::CreateBonusItem(Board* cell, bool) {
  const int index = cell->X + cell->Y * 9;
  // Count and mark are both set before the wait and cleared after GenItem. During the wait the
  // cell still holds its plain piece, so without the mark GetNormalItemBoard could return it
  // again.
  ++CreateCnt;
  m_BonusPending[index] = true;
  MatchHooks::Sound("create_bonus", 0.6f);
  MatchHooks::Call(MatchHooks::BonusItemChangeEffect, cell->GetBoardPos());
  co_await host::Seconds(0.2f);
  cell->GenItem(host::Random::Range(0, 2) == 0 ? ItemType::BonusBomb : ItemType::BonusCross, ColorType::None, false,
                true);
  m_BonusPending[index] = false;
  --CreateCnt;
}

host::Routine MatchManager::Co_AllBrustSpecialPiece() {
  if (CreateCnt > 0) co_await host::While([this] { return CreateCnt > 0; });
  Board* b = GetSpecialItem();
  while (!IsTapToSkip && b) {
    b->Brust(false, 0, true, true);
    if (!IsTapToSkip) {
      SetStep(StepType::Matching);
      co_await host::Seconds(0.2f);
      b = GetSpecialItem();
      if (b) continue;
    }
    if (m_StepType != StepType::Clear) co_await host::While([this] { return m_StepType != StepType::Clear; });
    b = GetSpecialItem();
  }
}

// Returns the first match in list order, or null. Cells marked IsItemBrusting are passed over,
// which also covers a cell whose reward piece is still flying in.
Board* MatchManager::GetSpecialItem() const {
  for (Board* b : m_ListBoard)
    if (b && b->m_item && b->IsPanelItemExist() && b->IsPanelItemBrust() && !b->IsItemBrusting &&
        IsSpecial(b->m_item->m_ItemType))
      return b;
  return nullptr;
}

Board* MatchManager::GetNormalItemBoard() const {
  std::vector<Board*> found;
  for (Board* b : m_ListBoard) {
    if (!b || !b->m_item || !b->IsPanelItemExist() || !b->IsPanelItemBrust()) continue;
    if (b->m_item->m_ItemType != ItemType::Normal) continue;
    // A cell already turning into a bonus piece is not picked again.
    const std::size_t i = static_cast<std::size_t>(b->X + b->Y * 9);
    if (i < m_BonusPending.size() && m_BonusPending[i]) continue;
    found.push_back(b);
  }
  // The upper bound of the integer Range is exclusive, so size() itself is never drawn as an
  // index.
  return found.empty() ? nullptr : found[host::Random::Range(0, static_cast<int>(found.size()))];
}

std::vector<Board*> MatchManager::GetNormalItemBoards(int cnt) const {
  std::vector<Board*> found;
  for (Board* b : m_ListBoard)
    if (b && b->m_item && b->IsPanelItemExist() && b->IsPanelItemBrust() && b->m_item->m_ItemType == ItemType::Normal &&
        !b->IsDropAnim && !b->IsItemBrusting)
      found.push_back(b);
  const int n = std::min(cnt, static_cast<int>(found.size()));
  // A partial shuffle: step i swaps a random entry from position i onwards into place i, so the
  // first n are random and free of repeats. With 10 cells and cnt = 3 it draws from 0-9, 1-9 and
  // 2-9. A negative cnt skips the loop and yields an empty list.
  for (int i = 0; i < n; ++i) std::swap(found[i], found[host::Random::Range(i, static_cast<int>(found.size()))]);
  found.resize(std::max(n, 0));
  return found;
}

void MatchManager::Continue_BonusItem(int itemCount, std::function<void()> complete) {
  StartCoroutine(Co_Continue_BonusItem(itemCount, std::move(complete)));
}

// A count of 1 gives a bomb, 2 or more a bomb and then a rainbow. The second cell is drawn after
// the bomb has landed, so it cannot be the same plain piece. complete runs even when no cell was
// found, so a caller waiting on it is not left hanging.
host::Routine MatchManager::Co_Continue_BonusItem(int itemCount, std::function<void()> complete) {
  if (itemCount > 0)
    if (Board* b = GetNormalItemBoard()) co_await Co_CreateSpecailItem(b, ItemType::Bomb, b->m_item->m_Color);
  if (itemCount > 1)
    if (Board* b = GetNormalItemBoard()) co_await Co_CreateSpecailItem(b, ItemType::Rainbow, ColorType::None);
  if (complete) complete();
}

void MatchManager::AdReward_Item(int item) { StartCoroutine(Co_AdReward_Item(item)); }

host::Routine MatchManager::Co_AdReward_Item(int item) {
  Board* b = GetNormalItemBoard();
  if (!b) co_return;
  // The colour is copied before the await, because the piece it comes from is replaced during it.
  const ColorType color = b->m_item->m_Color;
  switch (item) {
    case 0: co_await Co_CreateSpecailItem(b, ItemType::Line_X, color); break;
    case 1: co_await Co_CreateSpecailItem(b, ItemType::Line_Y, color); break;
    case 2: co_await Co_CreateSpecailItem(b, ItemType::Line_C, color); break;
    case 3: co_await Co_CreateSpecailItem(b, ItemType::Bomb, color); break;
    case 4: co_await Co_CreateSpecailItem(b, ItemType::Rainbow, ColorType::None); break;
    default: break;
  }
}

host::Routine MatchManager::Co_CreateSpecailItem(Board* cell, ItemType type, ColorType color) {
  // Both flags keep GetNormalItemBoards, and the first also GetSpecialItem, away from this cell
  // during the flight. They must be cleared after GenItem, or the cell would stay excluded.
  cell->IsItemBrusting = true;
  cell->IsDropAnim = true;
  host::Ref<Item> shown = cell->CreateItem(type, color);
  if (shown) {
    host::Transform& t = shown->transform();
    t.SetPosition({0, 0, -1});
    host::SequencePtr seq = host::Sequence::Create();
    // The two scale tweens follow each other, up to 2 until 0.4 seconds and back to 1 by 0.8,
    // while the move spans the full 0.8.
    seq->Insert(0.f, host::DOScale(t, 2.f, 0.4f)->SetEase(host::Ease::OutCubic));
    seq->Insert(0.4f, host::DOScale(t, 1.f, 0.4f)->SetEase(host::Ease::InCubic));
    seq->Insert(0.f, host::DOMove(t, cell->GetBoardPos() + host::Vector3{0, 0, -1}, 0.8f)->SetEase(host::Ease::Linear));
    while (shown && seq->IsActive() && !seq->IsComplete()) co_await host::NextFrame();
  }
  // The flying piece is only for show; the real one is generated after it lands, or at once if
  // CreateItem gave nothing. The show piece goes back to the pool further down.
  cell->GenItem(type, color, false, false);
  cell->IsItemBrusting = false;
  cell->IsDropAnim = false;
  cell->IsMatchingCheck = true;
  MatchHooks::Call(MatchHooks::ItemChangeEffect, cell->GetBoardPos());
  if (shown)
    if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(shown->gameObject());
  MatchHooks::Sound("tm", 0.6f);
}
