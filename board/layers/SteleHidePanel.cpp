/*
 * Wears down a cover hit by hit and, once it is gone, asks the stele on the same cell to check
 * itself.
 */
#include "board/layers/SteleHidePanel.h"

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/layers/StelePanel.h"

void SteleHidePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(Defence);
}

void SteleHidePanel::Brust(Board*, Callback Complete) {
  Defence -= 1;
  SetSprite(Defence);
  PlayAt(&EffectPort::SteleHideEffect, Defence);
  Sound("w_crush");
  // Defence is already 0 here, so the stele's scan no longer counts this cover.
  if (Defence == 0) CheckSteleClear();
  Complete(true, this);
}

void SteleHidePanel::CheckSteleClear() {
  if (!m_Board) return;
  // The stele's result is not needed, hence the empty callback.
  if (Panel* stele = m_Board->GetPanel(PanelType::Stele)) stele->Brust(nullptr, [](bool, Panel*) {});
}
