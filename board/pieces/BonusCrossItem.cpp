/*
 * Starts the bonus cross routine and reports the burst on the next frame, or at once without a
 * port.
 */
#include "board/pieces/BonusCrossItem.h"

#include "board/flow/AbilityPort.h"
#include "board/flow/MatchManager.h"

int BonusCrossItem::GetDestoryScore(bool combo) {
  (void)combo;
  MatchManager* mm = MatchManager::Instance();
  if (!mm) return DestoryScore;
  // The old count multiplies, then rises, so a second call for the same burst would return a
  // higher score.
  return DestoryScore * mm->BonusComboCnt++;
}

void BonusCrossItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine BonusCrossItem::Co_Brust(Callback Complete) {
  if (AbilityPort* port = AbilityPort::Get()) {
    port->Ability_BonusCross(m_Board);
    co_await host::NextFrame();
  }
  if (Complete) Complete();
  co_await host::NextFrame();
}
