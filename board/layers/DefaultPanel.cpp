#include "board/layers/DefaultPanel.h"

#include "board/cells/Board.h"

void DefaultPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  // Checkerboard: the parity of X + Y (the same colouring as X - Y, without a negative index).
  if (board) SetSprite(((board->X + board->Y) & 1) + 1);
}
