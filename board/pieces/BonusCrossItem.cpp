#include "board/pieces/BonusCrossItem.h"

#include "board/flow/AbilityPort.h"
#include "board/flow/MatchManager.h"
#include "board/flow/Score.h"

#include <limits>

int BonusCrossItem::GetDestoryScore(bool combo) {
  (void)combo;
  MatchManager* mm = MatchManager::Instance();
  if (!mm) return DestoryScore;
  const int score = Score::Times(DestoryScore, mm->BonusComboCnt);
  if (mm->BonusComboCnt < std::numeric_limits<int>::max()) ++mm->BonusComboCnt;
  return score;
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
