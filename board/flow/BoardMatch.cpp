// Board: the searches for same-colour neighbours that matches, swaps, set-up, shuffle and hints
// build on. The starting cell is never in a result.
#include <algorithm>

#include "board/cells/Board.h"
#include "board/pieces/Item.h"

// Finds cells of one colour by walking from a cell and stopping at the first that fails IsPartner,
// the test the searches here rest on. A bursting or falling piece fails it, so it ends a run just
// as another colour does. IsNowItemMatch stands first because m_item is read after it. The row,
// column and square searches fill a list the caller passes in, while FindMatchesAround joins all
// three shapes into a new one.
bool Board::IsPartner(ColorType color) const {
  return IsNowItemMatch() && !IsItemBrusting && !IsDropAnim && m_item->m_Color == color;
}

void Board::FindMatches_Dir_Recursive(ColorType color, std::vector<Board*>& countedItem, SQR_DIR dir) {
  for (Board* b = (*this)[dir]; b && b->IsPartner(color); b = (*b)[dir]) countedItem.push_back(b);
}

// The list holds neighbours only, so two of them plus this cell make three: one left and one right
// are kept, a lone one is cleared.
std::vector<Board*>& Board::FindMatchesHorizontal(std::vector<Board*>& TempList) {
  TempList.clear();
  if (!m_item) return TempList;
  FindMatches_Dir_Recursive(m_item->m_Color, TempList, SQR_DIR::LEFT);
  FindMatches_Dir_Recursive(m_item->m_Color, TempList, SQR_DIR::RIGHT);
  if (TempList.size() < 2) TempList.clear();
  return TempList;
}

std::vector<Board*>& Board::FindMatchesVertical(std::vector<Board*>& TempList) {
  TempList.clear();
  if (!m_item) return TempList;
  FindMatches_Dir_Recursive(m_item->m_Color, TempList, SQR_DIR::TOP);
  FindMatches_Dir_Recursive(m_item->m_Color, TempList, SQR_DIR::BOTTOM);
  if (TempList.size() < 2) TempList.clear();
  return TempList;
}

// Leaves the cell it looked at in checkboard, so each call overwrites the last.
bool Board::CheckColorMatch(ColorType color, SQR_DIR dir) {
  checkboard = (*this)[dir];
  return checkboard && checkboard->IsPartner(color);
}

std::vector<Board*>& Board::FindMatchesSquare(std::vector<Board*>& listsquare) {
  listsquare.clear();
  if (!m_item) return listsquare;
  const ColorType c = m_item->m_Color;
  c_top = CheckColorMatch(c, SQR_DIR::TOP);
  c_bottom = CheckColorMatch(c, SQR_DIR::BOTTOM);
  c_left = CheckColorMatch(c, SQR_DIR::LEFT);
  c_right = CheckColorMatch(c, SQR_DIR::RIGHT);
  struct Square {
    bool vertical, horizontal;
    SQR_DIR v, h, diagonal;
  };
  const Square squares[] = {
      {c_top, c_left, SQR_DIR::TOP, SQR_DIR::LEFT, SQR_DIR::TOPLEFT},
      {c_top, c_right, SQR_DIR::TOP, SQR_DIR::RIGHT, SQR_DIR::TOPRIGHT},
      {c_bottom, c_left, SQR_DIR::BOTTOM, SQR_DIR::LEFT, SQR_DIR::BOTTOMLEFT},
      {c_bottom, c_right, SQR_DIR::BOTTOM, SQR_DIR::RIGHT, SQR_DIR::BOTTOMRIGHT},
  };
  // The first complete square wins, so the list ends with three cells or none.
  for (const Square& s : squares) {
    if (!s.vertical || !s.horizontal || !CheckColorMatch(c, s.diagonal)) continue;
    listsquare.push_back((*this)[s.v]);
    listsquare.push_back((*this)[s.h]);
    listsquare.push_back((*this)[s.diagonal]);
    break;
  }
  return listsquare;
}

std::vector<Board*> Board::FindMatchesAround(int matches) {
  std::vector<Board*> result;
  if (!m_item || !m_item->Match) return result;
  std::vector<Board*> scratch;
  // A cell can lie in both a line and the square, so duplicates are dropped.
  auto addAll = [&result](const std::vector<Board*>& cells) {
    for (Board* b : cells)
      if (std::find(result.begin(), result.end(), b) == result.end()) result.push_back(b);
  };
  const ColorType c = m_item->m_Color;
  FindMatches_Dir_Recursive(c, scratch, SQR_DIR::LEFT);
  FindMatches_Dir_Recursive(c, scratch, SQR_DIR::RIGHT);
  // The count leaves out this cell: a matches value of 2 asks for three in a row.
  if (static_cast<int>(scratch.size()) >= matches) addAll(scratch);
  scratch.clear();
  FindMatches_Dir_Recursive(c, scratch, SQR_DIR::TOP);
  FindMatches_Dir_Recursive(c, scratch, SQR_DIR::BOTTOM);
  if (static_cast<int>(scratch.size()) >= matches) addAll(scratch);
  if (FindMatchesSquare(scratch).size() > 2) addAll(scratch);
  return result;
}

// Appends this cell too if it fits. The list doubles as the visited set, which ends the recursion
// when the walk from a left neighbour comes back to a listed cell.
void Board::FindMatches_X_Recursive(ColorType color, std::vector<Board*>& list) {
  for (Board* b = this; b && b->IsPartner(color) && std::find(list.begin(), list.end(), b) == list.end();
       b = b->Right()) {
    list.push_back(b);
    if (Board* l = b->Left()) l->FindMatches_X_Recursive(color, list);
  }
}

// The same walk for a column, going down and recursing up.
void Board::FindMatches_Y_Recursive(ColorType color, std::vector<Board*>& list) {
  for (Board* b = this; b && b->IsPartner(color) && std::find(list.begin(), list.end(), b) == list.end();
       b = b->Bottom()) {
    list.push_back(b);
    if (Board* t = b->Top()) t->FindMatches_Y_Recursive(color, list);
  }
}
