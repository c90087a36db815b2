/*
 * Picks a colour from def at Init, drawing one if def asks for a random colour, and breaks in a
 * single hit that is either direct or beside a piece of that colour.
 */
#include "board/layers/CrackerPanel.h"

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"

void CrackerPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetColorSprite(def);
}

void CrackerPanel::SetColorSprite(int def) {
  m_Color = static_cast<ColorType>(def);
  if (m_Color == ColorType::Rnd) {
    MatchManager* mm = MatchManager::Instance();
    // Red stands in when there is no match manager to draw from.
    m_Color = mm ? mm->GetRandomColor() : ColorType::RED;
  }
  SetSprite(static_cast<int>(m_Color));
}

void CrackerPanel::Brust(Board* arroundRoot, Callback Complete) {
  const bool direct = arroundRoot == nullptr;
  const bool ownColour = arroundRoot && arroundRoot->m_item && arroundRoot->m_item->m_Color == m_Color;
  if (!direct && !ownColour) {
    Complete(false, this);
    return;
  }
  Defence = 0;
  // The effect index starts at 0, so colour 1 plays effect 0.
  PlayAt(&EffectPort::CrackerEffect, static_cast<int>(m_Color) - 1);
  Sound("cracker_destroy");
  Complete(true, this);
}
