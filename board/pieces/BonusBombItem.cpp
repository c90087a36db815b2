#include "board/pieces/BonusBombItem.h"

#include "board/flow/AbilityPort.h"
#include "board/flow/MatchManager.h"
#include "board/flow/Score.h"

#include <limits>

int BonusBombItem::GetDestoryScore(bool combo) {
  (void)combo;
  MatchManager* mm = MatchManager::Instance();
  if (!mm) return DestoryScore;
  const int score = Score::Times(DestoryScore, mm->BonusComboCnt);
  if (mm->BonusComboCnt < std::numeric_limits<int>::max()) ++mm->BonusComboCnt;
  return score;
}

void BonusBombItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine BonusBombItem::Co_Brust(Callback Complete) {
  if (AbilityPort* port = AbilityPort::Get()) {
    port->Ability_BonusBomb(m_Board, 1);
    co_await host::Seconds(0.3f);
  }
  if (Complete) Complete();
  co_await host::NextFrame();
}
