#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "effects/abilities/AbilityManager.h"

void AbilityManager::Ability_ZerevOzu(Board* board, int range, Callback complete) {
  StartCoroutine(Counted(Co_Ability_ZerevOzu(board, range, std::move(complete))));
}

void AbilityManager::ZerevOzuRings(Board* cell, int range) {
  // Read once, so every ring gets the same jam state.
  const bool jam = cell->IsJamBoard;
  for (const std::vector<Board*>& ring : Rings(cell, 1, range)) BrustGroup(ring, jam);
}

host::Routine AbilityManager::Co_Ability_ZerevOzu(Board* cell, int range, Callback complete) {
  MatchManager* mm = m_MatchMgr ? m_MatchMgr : MatchManager::Instance();
  if (!mm || !cell) {
    if (complete) complete();
    co_return;
  }
  mm->SpecialEffect = true;
  if (EffectPort* fx = EffectPort::Get()) {
    const host::Vector3 p = cell->GetBoardPos();
    fx->SmokeEffect(p.x, p.y, p.z);
  }
  StartCoroutine(Counted(Co_Shake(0.05f)));
  MatchHooks::Sound("bomb", 0.6f);
  if (cell->m_item && cell->m_item->HaveNextItem) {
    // Its piece turns into another one: done before the rings, the cell left alone.
    if (complete) complete();
    ZerevOzuRings(cell, range);
  } else {
    cell->Brust(true, 0, true, false);
    ZerevOzuRings(cell, range);
    while (cell->IsItemBrusting) co_await host::NextFrame();
    if (complete) complete();
  }
  if (mm->m_StepType != StepType::Matching) mm->SetStep(StepType::Matching);
  mm->SpecialEffect = false;
}
