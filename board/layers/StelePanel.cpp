/*
 * Handles a stele spread over several cells, hidden until the last cover over it is gone. Init
 * sets the picture from Defence, which here holds the stele's shape, and SetSteleBoards then lists
 * the cells it lies on. Brust serves as the check for being found: it gives up while a cover
 * remains, and otherwise reports, scores and removes the stele.
 */
#include "board/layers/StelePanel.h"

#include <algorithm>

#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "host/core/GameObject.h"
#include "host/view/SpriteRenderer.h"

void StelePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(Defence);
  // A pooled copy may still list its former cells. SetSteleBoards has to run after Init and before
  // Brust, since an empty list has no covers to hold the stele back.
  m_ListSteleBoard.clear();
  if (m_SpriteRender) m_SpriteRender->transform().SetLocalPosition(GetCorrectPos(Defence));
}

// Width first, then height; an unknown shape gives {0, 0}.
std::pair<int, int> StelePanel::Size(int steletype) {
  switch (steletype) {
    case Stele_2X1: return {2, 1};
    case Stele_1X2: return {1, 2};
    case Stele_2X2: return {2, 2};
    case Stele_3X2: return {3, 2};
    case Stele_2X3: return {2, 3};
    default: return {0, 0};
  }
}

void StelePanel::SetSteleBoards(int type) {
  m_ListSteleBoard.clear();
  // The stele's own cell is its top left one; the rest are reached rightwards and downwards from
  // it.
  Board* a = m_Board;
  if (!a) return;
  auto R = [](Board* b) { return b ? b->Right() : nullptr; };
  auto B = [](Board* b) { return b ? b->Bottom() : nullptr; };
  Board* br = a->BottomRight();
  switch (type) {
    case Stele_2X1: m_ListSteleBoard = {a, R(a)}; break;
    case Stele_1X2: m_ListSteleBoard = {a, B(a)}; break;
    case Stele_2X2: m_ListSteleBoard = {a, R(a), B(a), br}; break;
    case Stele_3X2: m_ListSteleBoard = {a, R(a), R(R(a)), B(a), br, R(br)}; break;
    case Stele_2X3: m_ListSteleBoard = {a, B(a), B(B(a)), R(a), br, B(br)}; break;
    default: m_ListSteleBoard = {a}; break;
  }
  // A stage reaching past the edge is refused when read; keep the list to real cells regardless.
  std::erase(m_ListSteleBoard, nullptr);
}

// Moves the picture from the top left cell to the middle of the shape, 0.36 per extra cell.
// Stele_3X2 has two extra columns and one extra row: x 0.72, y -0.36.
host::Vector3 StelePanel::GetCorrectPos(int steletype) {
  switch (steletype) {
    case Stele_2X1: return {0.36f, 0, 0};
    case Stele_1X2: return {0, -0.36f, 0};
    case Stele_2X2: return {0.36f, -0.36f, 0};
    case Stele_3X2: return {0.72f, -0.36f, 0};
    case Stele_2X3: return {0.36f, -0.72f, 0};
    default: return {0, 0, 0};
  }
}

void StelePanel::Brust(Board*, Callback) {
  // One cover with hit points left on a listed cell is enough to stop here.
  for (Board* b : m_ListSteleBoard)
    for (Panel* p : b->m_listPanel)
      if (p->m_PanelType == PanelType::Stele_Hide && p->Defence > 0) return;
  Sound("slate_find");
  // Counted before it leaves: the goal's flight starts from the picture.
  MissionApply();
  if (MatchManager* mm = MatchManager::Instance()) mm->ScoreTextShow(m_Board, DestoryScore, ColorType::None);
  // Off every stack, back to the pool once.
  const std::vector<Board*> cells = m_ListSteleBoard;
  // Holds the first cell found with the stele, which keeps its entry while the others drop theirs.
  // For a 2 by 2 stele three entries are erased and PanelDestroy runs once, on the fourth.
  Board* last = nullptr;
  for (Board* b : cells) {
    auto it = std::find(b->m_listPanel.begin(), b->m_listPanel.end(), static_cast<Panel*>(this));
    if (it == b->m_listPanel.end()) continue;
    if (last)
      b->m_listPanel.erase(it);
    else
      last = b;
  }
  if (last) last->PanelDestroy(static_cast<Panel*>(this));
}

void StelePanel::MissionApply() {
  if (MissionManager* mission = MissionManager::Instance())
    mission->MissionApply_Stele(m_SpriteRender ? m_SpriteRender->gameObject() : gameObject(), MissionKind::Stele,
                                Defence);
}
