/*
 * Each burst takes one hit point and passes what is left to sprite and effect, so the last hit
 * plays 0.
 */
#include "board/layers/IceCagePanel.h"

#include "board/flow/EffectPort.h"

void IceCagePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(Defence);
}

void IceCagePanel::Brust(Board*, Callback Complete) {
  Defence -= 1;
  SetSprite(Defence);
  PlayAt(&EffectPort::IceCageEffect, Defence);
  Sound("ice_crush");
  Complete(true, this);
}
