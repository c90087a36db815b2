/*
 * Each hit takes one hit point, redraws the bread and reports success through Complete before
 * returning.
 */
#include "board/layers/BreadPanel.h"

#include "board/flow/EffectPort.h"
#include "host/view/SpriteRenderer.h"

void BreadPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  if (m_SpriteRender) m_SpriteRender->transform().SetLocalScale({0.8f, 0.8f, 1});
  SetSprite(Defence);
}

void BreadPanel::Brust(Board*, Callback Complete) {
  Defence -= 1;
  SetSprite(Defence);
  // The effect gets the points left after the hit: 3 becomes 2 and plays 2.
  PlayAt(&EffectPort::BreadEffect, Defence);
  Sound("bread_destroy");
  Complete(true, this);
}
