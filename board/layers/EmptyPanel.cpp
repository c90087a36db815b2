/*
 * Finds the mask in Awake and places it at Init, with a static helper that other panels can share.
 */
#include "board/layers/EmptyPanel.h"

#include "board/cells/Board.h"
#include "host/core/GameObject.h"
#include "host/view/SpriteMask.h"

void EmptyPanel::PlaceMask(Panel& panel, host::SpriteMask* mask) {
  if (!mask) return;
  const float depth = Board::PanelDepth(panel.m_PanelType);
  // The panel's own z is subtracted because the mask is its child: with depth and z both 4, local
  // -2 ends up at 2.
  mask->transform().SetLocalPosition(
      {-Board::kHalf, -Board::kHalf, 0.5f * depth - panel.transform().localPosition().z});
}

void EmptyPanel::Awake() {
  Panel::Awake();
  m_Mask = GetComponentInChildren<host::SpriteMask>(true);
}

void EmptyPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  PlaceMask(*this, m_Mask);
}
