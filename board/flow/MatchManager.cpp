#include "board/flow/MatchManager.h"

#include <algorithm>

#include "board/cells/Board.h"
#include "board/flow/BoardHooks.h"
#include "board/pieces/Item.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"

void MatchManager::Awake() {
  if (!instance) instance = this;
  // The cells stay where they are between stages; everything else goes back to the pool.
  ObjectPool::SetKeepOnRestoreAll([](const host::GameObject& copy) { return copy.GetComponent<Board>() != nullptr; });
}

void MatchManager::OnDestroy() {
  if (instance.get() != this) return;
  instance.reset();
  // The class-wide lists and the swap statics point into this scene's cells, layers and pieces;
  // a later scene must not hand those back to a pool or read them.
  Board::ListMagicColorBoard.clear();
  Board::ListWarpPanel.clear();
  Board::ListFoodArvPanel.clear();
  Board::ListBearStartPanel.clear();
  Board::ListRingPanel.clear();
  Board::ListBottlePanel.clear();
  Board::ListConveyerBeltPanel.clear();
  Board::WarpCount = 0;
  Item::Swap_A = Item::Swap_B = nullptr;
  Item::SwitchStart = Item::SwitchingTouch = false;
}

void MatchManager::Update() {
  if (m_StepType != StepType::Matching || SpecialEffect) return;
  for (Board* start : m_ListDropStart) start->GravityDropItemRow(nullptr);
}

ColorType MatchManager::GetRandomColor() const {
  if (m_AppearColor.empty()) return ColorType::None;
  return m_AppearColor[host::Random::Range(0, static_cast<int>(m_AppearColor.size()))];
}

void MatchManager::ScoreTextShow(Board* board, int score, ColorType color) {
  GameScore += score;
  if (BoardHooks::ScoreText) BoardHooks::ScoreText(board, score, color);
}

void MatchManager::Switching(Item* a, Item* b) {
  (void)a;
  (void)b;
  if (isSwitching) return;
  isSwitching = true;
}

void MatchManager::GetBoardDropStartSetting() {
  m_ListDropStart.clear();
  for (Board* c : m_ListBoard)
    if (c->IsListDrop) m_ListDropStart.push_back(c);
  if (!m_ListDropStart.empty()) return;
  auto add = [this](Board* b) {
    if (std::find(m_ListDropStart.begin(), m_ListDropStart.end(), b) == m_ListDropStart.end())
      m_ListDropStart.push_back(b);
  };
  for (Board* c : m_ListBoard) {
    if (c->IsPanelFixed()) continue;
    if (c->HasManyDirs()) add(c);
    Board* src = c->GetDrop();
    if (!src || src->IsPanelFixed() || src->HasManyDirs())
      for (Board* end : FindListDropBoards(c)) add(end);
  }
}

std::vector<Board*> MatchManager::FindListDropBoards(Board* b) const {
  std::vector<Board*> out;
  std::vector<bool> seen(m_ListBoard.size(), false);
  FindListDropBoards(b, out, seen);
  return out;
}

// Stage data with a cycle of drop directions would recurse without end; each cell is walked once.
void MatchManager::FindListDropBoards(Board* b, std::vector<Board*>& out, std::vector<bool>& seen) const {
  if (seen[b->Index()]) return;
  seen[b->Index()] = true;
  const std::size_t first = out.size();
  auto walk = [&](Board* n) {
    std::vector<Board*> r;
    FindListDropBoards(n, r, seen);
    if (r.empty()) out.push_back(n);
    out.insert(out.end(), r.begin(), r.end());
  };
  for (int d = 0; d < 4; ++d) {
    Board* n = (*b)[d];
    if (!n || b->IsPanelFixed() || n->IsPanelFixed()) continue;
    if (n->HasManyDirs()) {
      const auto& dirs = n->m_PossibleDropDirs;
      if (std::find(dirs.begin(), dirs.end(), b->DropDir()) != dirs.end()) out.push_back(b);
      continue;
    }
    if (n->GetDrop() != b) continue;
    if (n->IsWarpOutBoard && n->DropDir() != b->DropDir()) continue;
    if (b->IsWarpInBoard && n->DropDir() == b->DropDir()) continue;
    if (n->IsWarpOutBoard && std::find(out.begin() + first, out.end(), b) == out.end()) out.push_back(b);
    walk(n);
  }
  if (b->IsWarpInBoard && b->m_warpOutBoard && !b->m_warpOutBoard->IsPanelFixed()) walk(b->m_warpOutBoard);
  if (out.size() == first) out.push_back(b);
}
