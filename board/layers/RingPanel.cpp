/*
 * Pulls a piece from a feeding cell into the ring's cell and swaps it for a line piece of the
 * ring's colour. Brust only starts this; the coroutine waits for the fall, places the new piece
 * and removes the ring.
 */
#include "board/layers/RingPanel.h"

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "host/core/Random.h"

void RingPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetColorSprite(def);
}

void RingPanel::SetColorSprite(int def) {
  m_Color = static_cast<ColorType>(def);
  // The draw changes m_Color but not Defence, so read the colour from m_Color.
  if (m_Color == ColorType::Rnd) {
    MatchManager* mm = MatchManager::Instance();
    m_Color = mm ? mm->GetRandomColor() : ColorType::RED;
  }
  SetSprite(static_cast<int>(m_Color));
}

void RingPanel::Brust(Board* arroundRoot, Callback Complete) {
  StartCoroutine(Co_ItemCombine(arroundRoot));
  // Reported at once, possibly while the piece is still falling.
  Complete(true, this);
}

host::Routine RingPanel::Co_ItemCombine(Board* arroundRoot) {
  Board* cell = m_Board;
  if (!cell || !arroundRoot || !arroundRoot->m_item) co_return;
  // Stays set through the whole pull and is cleared once the new piece is in place.
  cell->IsItemBrusting = true;
  cell->ItemDrop(arroundRoot, false);
  while (cell->IsDropAnim) co_await host::NextFrame();
  const host::Vector3 at = cell->GetBoardPos();
  if (EffectPort* fx = EffectPort::Get()) fx->ItemChangeEffect(at.x, at.y, at.z);
  Sound("tm");
  const ItemType line = host::Random::Range(0, 2) == 0 ? ItemType::Line_X : ItemType::Line_Y;
  cell->GenItem(line, m_Color, false, false);
  if (MatchManager* mm = MatchManager::Instance()) mm->ScoreTextShow(cell, DestoryScore, ColorType::None);
  cell->IsMatchingCheck = true;
  cell->IsItemBrusting = false;
  // Last, because the steps above still read the ring's colour and score.
  cell->PanelDestroy(static_cast<Panel*>(this));
}
