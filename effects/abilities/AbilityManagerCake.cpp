#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/layers/CakePanel.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"

void AbilityManager::Ability_CakePanel(Board* topLeft, Callback complete) {
  StartCoroutine(Counted(Co_Ability_CakePanel(topLeft, std::move(complete))));
}

host::Routine AbilityManager::Co_Ability_CakePanel(Board* topLeft, Callback complete) {
  const host::Vector3 centre = topLeft->GetBoardPos() + host::Vector3(Board::kHalf, -Board::kHalf, 0);
  if (EffectPort* fx = EffectPort::Get()) fx->BombBigEffect(centre.x, centre.y, centre.z);
  co_await host::Seconds(0.3f);
  if (complete) complete();
  CakePanel::CakePanelAbility = true;
  // Seven rings around a 2 by 2 block reach every cell of the board.
  for (int k = 1; k <= 7; ++k) {
    // Read again for each ring, so a jam state that changes during the waits counts from the next
    // ring on.
    const bool jam = topLeft->IsJamBoard;
    for (Board* b : topLeft->GetBoardAround2X2(k, true)) {
      if (b->IsCakeBoard) continue;
      b->Brust(true, 0, true, false);
      if (jam) b->JamPanelCreate(0);
    }
    Sound("bomb");
    co_await host::Seconds(0.15f);
  }
  if (MatchManager* mm = m_MatchMgr ? m_MatchMgr : MatchManager::Instance()) mm->SpecialEffect = false;
  CakePanel::CakePanelAbility = false;
  co_await host::NextFrame();
}
