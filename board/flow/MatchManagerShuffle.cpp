// MatchManager: the test for a possible move, the shuffle that recolours plain pieces when there is
// none (pieces never move), the hint shown to an idle player and the focus marks of a stage.

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"

namespace {

// Answers whether a move exists, and recolours or hints accordingly. GetCanSwitchingCount tests a
// cell against its four neighbours, and ShufflingCheck asks it for the whole board.
// Start_Shuffling and Co_Shuffling alternate that check with RecolourPass, the first silently at
// set-up, the second with animation and a possible fail. GetHintBoard uses the same move tests but
// returns the cells. Focus marks and hints run endless tweens, which a watcher routine ends when
// the Wait step is over.
struct Side {
  SQR_DIR dir;
  SQR_DIR opposite;
};
constexpr Side kSides[4] = {{SQR_DIR::TOP, SQR_DIR::BOTTOM},
                            {SQR_DIR::BOTTOM, SQR_DIR::TOP},
                            {SQR_DIR::LEFT, SQR_DIR::RIGHT},
                            {SQR_DIR::RIGHT, SQR_DIR::LEFT}};

// A recolouring of one piece tries at most this many colours; with every colour making a line there
// it keeps the last one (the next pass or the move test deals with it).
constexpr int kMaxRecolourTries = 12;

}  // namespace

// Counts the sides towards which c's piece can make a line, and looks at combinations only if
// there are none, so the two kinds are never added up. Only c's own piece is judged; the
// neighbour's gain is found when its own cell is tested.
int MatchManager::GetCanSwitchingCount(Board* c) {
  if (!c || !c->m_item || !c->IsNowItemSwitch()) return 0;
  int count = 0;
  if (c->IsNowItemMatch()) {
    for (const Side& s : kSides)
      if (IsPossibleMatch((*c)[s.dir], c->m_item->m_Color, s.opposite)) ++count;
    if (count > 0) return count;
  }
  for (const Side& s : kSides)
    if (IsPossibleCombin(c, (*c)[s.dir])) ++count;
  return count;
}

// Tests whether a piece of this colour would make a line if it stood on n. exception is the side
// it comes from: the piece still stands there and would otherwise count itself. Left and right
// share one list, so one match on each side is enough, giving three with the moved piece. A row
// and a column match do not add up.
bool MatchManager::IsPossibleMatch(Board* n, ColorType color, SQR_DIR exception) {
  if (!n || !n->IsNowItemSwitch()) return false;
  li_board_x.clear();
  li_board_y.clear();
  if (exception != SQR_DIR::LEFT) n->FindMatches_Dir_Recursive(color, li_board_x, SQR_DIR::LEFT);
  if (exception != SQR_DIR::RIGHT) n->FindMatches_Dir_Recursive(color, li_board_x, SQR_DIR::RIGHT);
  if (exception != SQR_DIR::TOP) n->FindMatches_Dir_Recursive(color, li_board_y, SQR_DIR::TOP);
  if (exception != SQR_DIR::BOTTOM) n->FindMatches_Dir_Recursive(color, li_board_y, SQR_DIR::BOTTOM);
  return li_board_x.size() > 1 || li_board_y.size() > 1;
}

// Asked from both sides, because either piece alone may know the combination. Null cells, as found
// past the edge, simply give false.
bool MatchManager::IsPossibleCombin(Board* a, Board* b) const {
  if (!a || !b || !a->m_item || !b->m_item || !a->IsNowItemSwitch() || !b->IsNowItemSwitch()) return false;
  return a->m_item->CheckCombine(b->m_item->m_ItemType) || b->m_item->CheckCombine(a->m_item->m_ItemType);
}

// True means that no move is left, so the callers shuffle while it holds.
bool MatchManager::ShufflingCheck() {
  for (Board* c : m_ListBoard)
    if (GetCanSwitchingCount(c) > 0) return false;
  return true;
}

bool MatchManager::IsShuffleEligible(const Item* item, bool withMystery) const {
  return item && (item->m_ItemType == ItemType::Normal || (withMystery && item->m_ItemType == ItemType::Mystery));
}

// Each eligible piece changes colour at least once, even if it was in no line. It is checked
// against the neighbours' colours at that moment; those later in the list are checked against it
// in turn. A pass does not ensure a move, hence the ShufflingCheck after it.
void MatchManager::RecolourPass(bool withMystery) {
  for (Board* c : m_ListBoard) {
    if (!c || !IsShuffleEligible(c->m_item, withMystery)) continue;
    for (int i = 0; i < kMaxRecolourTries; ++i) {
      c->m_item->SetColorRandomOther();
      if (c->FindMatchesAround(2).empty()) break;
    }
  }
}

void MatchManager::Start_Shuffling() {
  // At set-up a board that stays without a move is not lost here: play begins and the Wait step
  // runs the shuffle, which may lose it then.
  int count = 0;
  while (ShufflingCheck()) {
    // Mystery pieces keep their colour at set-up; only the shuffle during play includes them.
    RecolourPass(false);
    if (count > MaxShuffleTryCount) break;
    ++count;
  }
}

host::Routine MatchManager::Co_Shuffling() {
  MatchHooks::Call(MatchHooks::ShufflingText);
  for (Board* c : m_ListBoard)
    if (c && IsShuffleEligible(c->m_item, true)) host::DOScale(c->m_item->transform(), 0.f, 0.5f);
  MatchHooks::Sound("shuffle", 0.6f);
  // The wait equals the shrink time, so the colours change while the pieces are invisible.
  co_await host::Seconds(0.5f);
  int count = 0;
  for (;;) {
    RecolourPass(true);
    const bool none = ShufflingCheck();
    if (count > MaxShuffleTryCount) break;
    ++count;
    if (!none) break;
  }
  // The pieces grow back before the outcome is acted on, so they are visible on a failed board as
  // well.
  for (Board* c : m_ListBoard)
    if (c && IsShuffleEligible(c->m_item, true)) host::DOScale(c->m_item->transform(), 1.f, 0.5f);
  co_await host::Seconds(0.5f);
  if (count > MaxShuffleTryCount) {
    // The reason is stored before the step changes, so it is already there when the Fail step
    // begins.
    if (MissionManager* mission = Mission()) mission->m_FailType = FailType::ShufflingOver;
    SetStep(StepType::Fail);
  } else {
    SetMatchState(MatchState::Playing);
  }
}

void MatchManager::FocusShow() {
  if (m_CSD.focus.empty()) return;
  m_IsFocus = true;
  for (int index : m_CSD.focus) {
    // The indices come from stage data, so one outside the list is skipped.
    Board* b = index >= 0 && index < static_cast<int>(m_ListBoard.size()) ? m_ListBoard[index] : nullptr;
    if (!b || !b->m_item) continue;
    List_FocusItem.emplace_back(b->m_item);
    host::DOScale(b->m_item->transform(), 1.3f, 0.7f)->SetLoops(-1, host::LoopType::Yoyo);
  }
  StartCoroutine(Co_FocusWatch());
}

host::Routine MatchManager::Co_FocusWatch() {
  // Without a piece to mark, the marks end at once (else the hint would never come this play).
  if (List_FocusItem.empty()) {
    FocusInit();
    co_return;
  }
  // The step is first tested after a frame has passed, so marks set just before the Wait step
  // begins are not removed at once.
  do {
    co_await host::NextFrame();
  } while (m_StepType == StepType::Wait);
  FocusInit();
}

void MatchManager::FocusInit() {
  m_IsFocus = false;
  for (const auto& item : List_FocusItem) {
    if (!item) continue;
    // Stopped before the scale is reset, as a running tween would overwrite it. The same order
    // matters in HintInit.
    host::TweenEngine::KillTarget(item->gameObject());
    item->transform().SetLocalScale(host::Vector3::one());
  }
  List_FocusItem.clear();
}

std::vector<Board*> MatchManager::GetPossibleMatch(Board* n, ColorType color, SQR_DIR exception) {
  std::vector<Board*> out;
  // Repeats the guard of IsPossibleMatch, which returns there without clearing the shared lists;
  // otherwise cells from an earlier test would be taken as the result.
  if (!n || !n->IsNowItemSwitch()) return out;
  IsPossibleMatch(n, color, exception);
  if (li_board_x.size() > 1) out.insert(out.end(), li_board_x.begin(), li_board_x.end());
  if (li_board_y.size() > 1) out.insert(out.end(), li_board_y.begin(), li_board_y.end());
  return out;
}

// Lines are searched over the whole board before pairs, from the last cell to the first. The last
// entry returned is the piece to be nudged, and direcpos holds its direction; HintOffer relies on
// both.
std::vector<Board*> MatchManager::GetHintBoard() {
  struct Try {
    SQR_DIR side;
    SQR_DIR exception;
    host::Vector3 nudge;
  };
  const Try lineTries[4] = {{SQR_DIR::TOP, SQR_DIR::BOTTOM, {0, hintmove, 0}},
                            {SQR_DIR::LEFT, SQR_DIR::RIGHT, {-hintmove, 0, 0}},
                            {SQR_DIR::BOTTOM, SQR_DIR::TOP, {0, -hintmove, 0}},
                            {SQR_DIR::RIGHT, SQR_DIR::LEFT, {hintmove, 0, 0}}};
  for (int i = static_cast<int>(m_ListBoard.size()) - 1; i >= 0; --i) {
    Board* c = m_ListBoard[i];
    if (!c || !c->m_item || !c->IsNowItemSwitch() || !c->IsNowItemMatch()) continue;
    for (const Try& t : lineTries) {
      std::vector<Board*> r = GetPossibleMatch((*c)[t.side], c->m_item->m_Color, t.exception);
      if (r.empty()) continue;
      // The moving piece goes last: if it fits above, it is nudged up by hintmove while the rest
      // only pulse.
      r.push_back(c);
      direcpos = t.nudge;
      return r;
    }
  }
  // A pair: the neighbour is nudged towards the piece it combines with.
  const Try pairTries[4] = {{SQR_DIR::TOP, SQR_DIR::NONE, {0, -hintmove, -1}},
                            {SQR_DIR::BOTTOM, SQR_DIR::NONE, {0, hintmove, -1}},
                            {SQR_DIR::LEFT, SQR_DIR::NONE, {hintmove, 0, -1}},
                            {SQR_DIR::RIGHT, SQR_DIR::NONE, {-hintmove, 0, -1}}};
  for (int i = static_cast<int>(m_ListBoard.size()) - 1; i >= 0; --i) {
    Board* c = m_ListBoard[i];
    if (!c || !c->m_item || !c->IsNowItemSwitch()) continue;
    for (const Try& t : pairTries) {
      Board* n = (*c)[t.side];
      if (!IsPossibleCombin(c, n)) continue;
      direcpos = t.nudge;
      return {c, n};
    }
  }
  return {};
}

void MatchManager::HintOffer() {
  // The flag is set only once a hint is showing, so a search without a result can be repeated.
  if (m_HintOffer) return;
  bds = GetHintBoard();
  if (bds.empty()) return;
  for (std::size_t i = 0; i < bds.size(); ++i) {
    Item* item = bds[i]->m_item;
    if (!item) continue;
    host::DOScale(item->transform(), 1.2f, 0.7f)->SetLoops(-1, host::LoopType::Yoyo);
    if (i + 1 == bds.size() && item->m_SpriteRender) {
      // The sprite is moved and not the piece, whose own position stays on its cell.
      host::Transform& sprite = item->m_SpriteRender->transform();
      host::DOLocalMove(sprite, sprite.localPosition() + direcpos, 0.7f)
          ->SetEase(host::Ease::InOutBack)
          ->SetLoops(-1, host::LoopType::Yoyo);
    }
    List_HintItem.emplace_back(item);
  }
  m_HintOffer = true;
  StartCoroutine(Co_HintWatch());
}

host::Routine MatchManager::Co_HintWatch() {
  do {
    co_await host::NextFrame();
  } while (m_StepType == StepType::Wait);
  HintInit();
}

void MatchManager::HintInit() {
  m_HintOffer = false;
  for (const auto& item : List_HintItem) {
    if (!item) continue;
    host::TweenEngine::KillTarget(item->gameObject());
    item->transform().SetLocalScale(host::Vector3::one());
    if (item->m_SpriteRender) {
      // The nudge runs on the sprite's own object, so stopping the piece's tweens does not reach
      // it. The sprite's rest position is the piece's origin.
      host::TweenEngine::KillTarget(item->m_SpriteRender->gameObject());
      item->m_SpriteRender->transform().SetLocalPosition({0, 0, 0});
    }
  }
  List_HintItem.clear();
}

void MatchManager::ShowGravity() {
  for (Board* b : m_ListDropHead) MatchHooks::Call(MatchHooks::GravityPlay, b);
}
