#include "board/flow/MatchingStep.h"

#include <algorithm>

#include "board/cells/DropInput.h"
#include "board/flow/AbilityPort.h"
#include "board/flow/BoardPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/pieces/ZerevOzu.h"
#include "frame/GameManager.h"
#include "frame/ObjectPool.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"

namespace {

// One pattern level: the special piece it makes and the sound played when it holds.
struct Pattern {
  ItemType made;
  const char* sound;
};
constexpr Pattern kPatterns[8] = {
    {ItemType::None, nullptr},    // 0: a line of three
    {ItemType::Butterfly, "4m"},  // 1: 2 by 2, butterfly rule on
    {ItemType::Line_Y, "4m"},     // 2: a row of four or more
    {ItemType::Line_X, "4m"},     // 3: a column of four or more
    {ItemType::Line_C, "tm"},     // 4: T and plus (and an L not caught at 5)
    {ItemType::Bomb, "tm"},       // 5: an L with its corner on the cell
    {ItemType::Rainbow, "5m"},    // 6: five or more in a line
    {ItemType::None, nullptr},    // 7: never holds
};

}  // namespace

void MatchingStep::Step_Init() { MatchBrust = false; }

ItemType MatchingStep::LevelItem(int level) { return level >= 0 && level < 8 ? kPatterns[level].made : ItemType::None; }

bool MatchingStep::SpecailItemCondition(int level, const Board& cell, const std::vector<Board*>& h,
                                        const std::vector<Board*>& v, bool butterfly) const {
  const std::size_t hn = h.size(), vn = v.size();
  switch (level) {
    case 6: return hn >= 4 || vn >= 4;
    case 5: {
      if (hn < 2 || vn < 2) return false;
      int bits = 0;
      for (const Board* b : h) bits |= b->X < cell.X ? 1 : 2;
      for (const Board* b : v) bits |= b->Y < cell.Y ? 8 : 4;
      return bits == 5 || bits == 6 || bits == 9 || bits == 10;
    }
    case 4: return hn >= 2 && vn >= 2;
    case 3: return vn >= 3;
    case 2: return hn >= 3;
    case 1: return butterfly && hn == 3;
    case 0: return hn == 2 || vn == 2;
    default: return false;
  }
}

void MatchingStep::Step_Process() {
  if (MatchMgr->SpecialEffect) return;
  CheckFood();
  Drop();
  CheckMatchCondition(MatchMgr->m_ListBoard);
  CheckRing();
  const bool idle = IsIdle();
  if (MatchBrust) {
    MatchMgr->ComboPlus(true);
    MatchBrust = false;
    if (MissionMgr) MissionMgr->SequenceInit();
  }
  if (idle) {
    MatchMgr->ComboText();
    MatchMgr->SetStep(StepType::TimeBomb);
    for (Board* b : MatchMgr->m_ListBoard)
      if (b && b->m_item) b->m_item->m_WarpPassCount = 0;
  }
}

void MatchingStep::Drop() {
  // The walk only ever moves, spawns, draws or turns a side at a cell that is empty: while pieces are
  // still on their way, a dry run of the empty cells shows that it would change nothing.
  const auto& cells = MatchMgr->m_ListBoard;
  // Nothing the dry run reads changed since it last found the walk quiet: it would again.
  if (m_QuietList == &cells && m_QuietAt == DropInputs::Changes()) return;
  Board::QuietMemo memo;
  auto mayChange = [&memo](const Board* b) {
    return b && b->IsNowItemEmpty() && b->QuietVisit(nullptr, memo) == Board::kMayChange;
  };
  if (std::none_of(cells.begin(), cells.end(), mayChange)) {
    m_QuietList = &cells;
    m_QuietAt = DropInputs::Changes();
    return;
  }
  m_QuietList = nullptr;
  // A walk from a drop start visits only its chain of tops, and one whose chain holds no cell that
  // may change changes nothing: it is left out. The answers hold until a walk changes an input.
  auto chainMayChange = [&](const Board* b) {
    for (std::size_t steps = 0; b && steps <= cells.size() && !mayChange(b); ++steps) b = b->GetDropBoard();
    return b != nullptr;
  };
  std::uint64_t memoAt = DropInputs::Changes();
  for (Board* start : MatchMgr->m_ListDropStart) {
    if (DropInputs::Changes() != memoAt) {
      memo = Board::QuietMemo();
      memoAt = DropInputs::Changes();
    }
    if (chainMayChange(start)) start->GravityDropItemRow(nullptr);
  }
}

bool MatchingStep::IsIdle() const {
  // A beam still on its way or a ZerevOzu in flight bursts cells later: the stage is not judged
  // before they land.
  if (const AbilityPort* port = AbilityPort::Get(); port && port->AbilitiesRunning()) return false;
  if (ZerevOzu::ZerevOzu_Fly) return false;
  for (const Board* b : MatchMgr->m_ListBoard)
    if (b && (b->IsItemBrusting || b->PanelBrustingCount > 0 || b->IsDropAnim)) return false;
  return true;
}

bool MatchingStep::IsChecked(const Board& cell) {
  return cell.IsMatchingCheck && !cell.IsDropAnim && !cell.IsItemBrusting && cell.IsNowItemMatch();
}

void MatchingStep::CheckMatchCondition(const std::vector<Board*>& boards) {
  if (m_ClearedList == &boards && m_ClearedSize == boards.size() && m_ClearedAt == CheckFlag::Raised()) return;
  m_Checked.clear();
  m_Flagged.clear();
  for (Board* cell : boards)
    if (cell && cell->IsMatchingCheck) {
      m_Flagged.push_back(cell);
      if (!IsChecked(*cell)) continue;
      m_Checked.push_back(cell);
      m_Found[cell->Index()] = 0;
    }
  // Most frames no cell changed: nothing to search and no flag to clear.
  if (m_Flagged.empty()) {
    RememberCleared(boards);
    return;
  }
  const std::uint64_t raisedBefore = CheckFlag::Raised();
  const bool butterfly =
      !m_Checked.empty() && (MatchHooks::IsUseButterFly ? MatchHooks::IsUseButterFly() : GameManager::UseButterFly());
  bool any = false;
  // Level 7 never holds.
  for (int level = 6; level >= 0 && !m_Checked.empty(); --level) {
    for (Board* cell : m_Checked) {
      // Only a match changes what IsChecked reads: until the first, every gathered cell still holds.
      if (any && !IsChecked(*cell)) continue;
      const int i = cell->Index();
      const bool square = level == 1 && butterfly;
      if (square) {
        if (!(m_Found[i] & 2)) cell->FindMatchesSquare(m_Square[i]);
        m_Found[i] |= 2;
      } else {
        if (!(m_Found[i] & 1)) {
          cell->FindMatchesHorizontal(m_Horizontal[i]);
          cell->FindMatchesVertical(m_Vertical[i]);
        }
        m_Found[i] |= 1;
      }
      const std::vector<Board*>& h = square ? m_Square[i] : m_Horizontal[i];
      const std::vector<Board*>& v = square ? m_NoPartners : m_Vertical[i];
      if (!SpecailItemCondition(level, *cell, h, v, butterfly)) continue;
      list_x = h;
      list_y = v;
      // The match: horizontal partners, the cell, vertical partners.
      list_x.push_back(cell);
      list_x.insert(list_x.end(), list_y.begin(), list_y.end());
      bool jam = false;
      for (Board* b : list_x) {
        b->IsMatchingCheck = false;
        b->IsMatchBrust = true;
        jam = jam || b->IsJamBoard;
      }
      if (jam)
        for (Board* b : list_x)
          if (!b->IsJamBoard) b->JamPanelCreate(0);
      if (kPatterns[level].sound) MatchHooks::Sound(kPatterns[level].sound, 0.6f);
      SetSpecailItem(level, *cell);
      MatchBrust = true;
      any = true;
    }
  }
  // Every flag is cleared; while the search raised none, only the ones found raised are up.
  if (CheckFlag::Raised() == raisedBefore) {
    for (Board* b : m_Flagged) b->IsMatchingCheck = false;
  } else {
    for (Board* b : boards)
      if (b) b->IsMatchingCheck = false;
  }
  RememberCleared(boards);
  if (any) MatchMgr->MatchBrust(boards);
}

void MatchingStep::RememberCleared(const std::vector<Board*>& boards) {
  // Only the board's own list: it holds the same cells for a whole play.
  m_ClearedList = MatchMgr && &boards == &MatchMgr->m_ListBoard ? &boards : nullptr;
  m_ClearedSize = boards.size();
  m_ClearedAt = CheckFlag::Raised();
}

void MatchingStep::SetSpecailItem(int level, Board& cell) {
  const ItemType made = kPatterns[level].made;
  if (made == ItemType::None) {
    cell.m_NextItemType = ItemType::None;
    // A ZerevOzu in a line of three eats it too.
    SetSpecialEffect(cell, made);
    return;
  }
  Board* target = &cell;
  if (!cell.m_item || !cell.m_item->m_Brust || cell.m_item->HaveNextItem) {
    // The checked cell is in the list too; a piece that never takes its own match's piece is passed.
    target = nullptr;
    for (Board* b : list_x)
      if (b != &cell && b->m_item && b->m_item->m_Brust && !b->m_item->HaveNextItem) {
        target = b;
        break;
      }
  }
  if (!target) return;
  target->m_NextItemType = made;
  SetSpecialEffect(*target, made);
}

namespace {

// A display copy of a matched piece, 1 unit nearer the camera, handed back to the pool at `end`
// (unless the pool gave it out again meanwhile). Returns its sequence to add the motions to.
host::SequencePtr GatherCopy(Board& from, float end, Item*& copy) {
  copy = from.m_item ? from.CreateItem(from.m_item->m_ItemType, from.m_item->m_Color) : nullptr;
  if (!copy) return nullptr;
  copy->transform().SetPosition(from.m_item->transform().position() + host::Vector3{0, 0, -1});
  host::SequencePtr seq = host::Sequence::Create();
  seq->Insert(0.f, host::DOScale(copy->transform(), 1.5f, 0.1f)->SetEase(host::Ease::Linear));
  host::Ref<Item> ref(copy);
  const unsigned serial = copy->m_Serial;
  seq->InsertCallback(end, [ref, serial] {
    if (ref && Item::IsSame(ref.get(), serial))
      if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(ref->gameObject());
  });
  return seq;
}

}  // namespace

void MatchingStep::SetSpecialEffect(Board& cell, ItemType made) {
  // A ZerevOzu in the match eats the other pieces instead of the gathering.
  Board* eater = nullptr;
  for (Board* b : list_x)
    if (b->m_item && dynamic_cast<ZerevOzu*>(b->m_item)) {
      eater = b;
      break;
    }
  if (eater) {
    auto* zerev = static_cast<ZerevOzu*>(eater->m_item);
    zerev->Animation_play();
    const host::Vector3 mouth = eater->m_item->transform().position();
    for (Board* b : list_x) {
      if (b == eater || !b->m_item || !b->IsNowItemDrop()) continue;
      zerev->EatCount();
      b->m_item->SetDestroyTime(0.5f, false);
      Item* copy = nullptr;
      if (host::SequencePtr seq = GatherCopy(*b, 0.42f, copy)) {
        seq->Insert(0.15f, host::DOMove(copy->transform(), mouth, 0.22f)->SetEase(host::Ease::Linear));
        seq->Insert(0.15f, host::DOScale(copy->transform(), 0.5f, 0.17f)->SetEase(host::Ease::Linear));
      }
    }
    return;
  }
  if (made == ItemType::None) return;
  const host::Vector3 onto =
      (cell.m_item ? cell.m_item->transform().position() : cell.GetBoardPos()) + host::Vector3{0, 0, -1};
  for (Board* b : list_x) {
    if (b->m_item && b->IsNowItemDrop()) {
      const ItemType t = b->m_item->m_ItemType;
      if (t == ItemType::Normal || t == ItemType::JellyBear || t == ItemType::Chameleon) {
        b->m_item->SetDestroyTime(0.5f, false);
        Item* copy = nullptr;
        if (host::SequencePtr seq = GatherCopy(*b, 0.5f, copy)) {
          seq->Insert(0.15f, host::DOMove(copy->transform(), onto, 0.15f)->SetEase(host::Ease::Linear));
          seq->Insert(0.15f, host::DOScale(copy->transform(), 1.f, 0.05f)->SetEase(host::Ease::Linear));
        }
      }
    }
    MatchHooks::Call(MatchHooks::SynthesisEffect, b->GetBoardPos());
  }
  // The item-change effect 0.1 s after the motions end.
  const host::Vector3 at = cell.GetBoardPos();
  host::Sequence::Create()->InsertCallback(0.4f, [at] { MatchHooks::Call(MatchHooks::ItemChangeEffect, at); });
}
