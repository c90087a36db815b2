/*
 * Bursts a key: optional effect and sound first, then a hit on the bottle cages, then the
 * callback. The cages are hit before Complete runs, so the caller sees their new state.
 */
#include "board/pieces/KeyItem.h"

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/layers/BottleCagePanel.h"

void KeyItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine KeyItem::Co_Brust(Callback Complete) {
  if (EffectPort* fx = EffectPort::Get(); fx && m_Board && m_BrustEffect) {
    const host::Vector3 p = m_Board->GetBoardPos();
    fx->DefaultBrustEffect(p.x, p.y, p.z, 1);
  }
  // The effect and sound flags do not affect the cage hits below.
  if (m_BrustSound) MatchHooks::Sound("combo1", 0.6f);
  BottleBrust();
  if (Complete) Complete();
  co_await host::NextFrame();
}

void KeyItem::CombineBrust(ItemType combinetype, Callback Complete) {
  // Complete is held back from the base call and run here; this path hits no cage.
  Item::CombineBrust(combinetype, nullptr);
  if (Complete) Complete();
}

void KeyItem::BottleBrust() {
  // A hit may take a cage off the list: walk a copy.
  const std::vector<BottleCagePanel*> cages = Board::ListBottlePanel;
  for (auto it = cages.rbegin(); it != cages.rend(); ++it)
    if (*it) (*it)->BottleBrust(this);
}
