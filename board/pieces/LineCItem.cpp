/*
 * Hands the cross piece's bursts to AbilityPort, alone or as the leader of a pair, while
 * SpecialRules decides which partners it accepts and what is counted. Without a port the clearing
 * is skipped but the callback still runs, so a caller waiting on it is not left hanging.
 */
#include "board/pieces/LineCItem.h"

#include "board/flow/AbilityPort.h"
#include "board/pieces/SpecialRules.h"

void LineCItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine LineCItem::Co_Brust(Callback Complete) {
  if (AbilityPort* port = AbilityPort::Get()) port->Ability_Cross(m_Board, m_Color);
  if (Complete) Complete();
  co_await host::NextFrame();
}

bool LineCItem::CheckCombine(ItemType combinetype) { return SpecialRules::Accepts(ItemType::Line_C, combinetype); }

void LineCItem::CombineBrust(ItemType combinetype, Callback Complete) {
  // MissionApply reads this, so it must be set before the routine can reach Complete.
  m_Conbinetype = combinetype;
  StartCoroutine(Co_CombineBrust(combinetype, std::move(Complete)));
}

host::Routine LineCItem::Co_CombineBrust(ItemType combinetype, Callback Complete) {
  AbilityPort* port = AbilityPort::Get();
  if (port && combinetype == ItemType::Butterfly) {
    port->Ability_CrossButterfly();
  } else if (port && (combinetype == ItemType::Line_X || combinetype == ItemType::Line_Y ||
                      combinetype == ItemType::Line_C)) {
    port->Ability_CrossLine(m_Color);
    // Holds the report back one frame after the pair starts; the butterfly branch does not wait.
    co_await host::NextFrame();
  }
  if (Complete) Complete();
  co_await host::NextFrame();
}

void LineCItem::MissionApply() { SpecialRules::Report(this, m_Conbinetype); }
