/*
 * Takes one hit point per hit, swaps to the picture for what is left and reports the hit as
 * counted at once.
 */
#include "board/layers/LollyCagePanel.h"

#include "board/flow/EffectPort.h"

void LollyCagePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(Defence);
}

void LollyCagePanel::Brust(Board*, Callback Complete) {
  Defence -= 1;
  SetSprite(Defence);
  // Index 2 while hit points remain, 1 for the breaking hit.
  PlayAt(&EffectPort::LollyCageEffect, Defence > 0 ? 2 : 1);
  Sound("cage_destroy", 0.5f);
  Complete(true, this);
}
