/*
 * Each burst takes one from Defence first, so the sprite and the effect both get the lowered
 * value: from 2, both get 1.
 */
#include "board/layers/WaferPanel.h"

#include "board/flow/EffectPort.h"

void WaferPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(Defence);
}

void WaferPanel::Brust(Board*, Callback Complete) {
  Defence -= 1;
  SetSprite(Defence);
  PlayAt(&EffectPort::WaferEffect, Defence);
  Sound("w_crush");
  Complete(true, this);
}
