/*
 * Finds the sprite mask once in Awake, inactive children included, and lets EmptyPanel place it at
 * each Init.
 */
#include "board/layers/CreatorEmptyPanel.h"

#include "board/layers/EmptyPanel.h"
#include "host/view/SpriteMask.h"

void CreatorEmptyPanel::Awake() {
  Panel::Awake();
  m_Mask = GetComponentInChildren<host::SpriteMask>(true);
}

void CreatorEmptyPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  EmptyPanel::PlaceMask(*this, m_Mask);
}
