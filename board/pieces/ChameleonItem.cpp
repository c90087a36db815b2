/*
 * Plays the flash and the sound, if the burst flags allow them, then completes without waiting for
 * either.
 */
#include "board/pieces/ChameleonItem.h"

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"

void ChameleonItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine ChameleonItem::Co_Brust(Callback Complete) {
  if (EffectPort* fx = EffectPort::Get(); fx && m_Board && m_BrustEffect) {
    const host::Vector3 p = m_Board->GetBoardPos();
    fx->DefaultBrustEffect(p.x, p.y, p.z, 2);
  }
  if (m_BrustSound) MatchHooks::Sound("combo1", 0.6f);
  if (Complete) Complete();
  co_await host::NextFrame();
}

void ChameleonItem::CombineBrust(ItemType combinetype, Callback Complete) {
  // The base call only records the partner in m_Conbinetype; it drops the callback it is given, so
  // Complete is called here instead.
  Item::CombineBrust(combinetype, nullptr);
  if (Complete) Complete();
}
