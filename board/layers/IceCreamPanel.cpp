/*
 * Each hit takes one point and raises a flag shared by all blocks, set before Complete so the
 * callback already sees it.
 */
#include "board/layers/IceCreamPanel.h"

#include "board/flow/EffectPort.h"

void IceCreamPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(Defence);
}

void IceCreamPanel::Brust(Board*, Callback Complete) {
  Defence -= 1;
  SetSprite(Defence);
  PlayAt(&EffectPort::IceCreamEffect, Defence);
  Sound("icecream_removed");
  m_IceCreamBrust = true;
  Complete(true, this);
}
