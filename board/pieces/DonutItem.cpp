/*
 * Shows the donut's effect at its cell, plays its sound and completes in the same pass; the goal
 * count is left to PieceGoal.
 */
#include "board/pieces/DonutItem.h"

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/pieces/PieceGoal.h"

void DonutItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine DonutItem::Co_Brust(Callback Complete) {
  // Without a port or a cell only the effect is skipped; the completion is still called.
  if (EffectPort* fx = EffectPort::Get(); fx && m_Board) {
    const host::Vector3 p = m_Board->GetBoardPos();
    fx->DonutEffect(p.x, p.y, p.z);
  }
  MatchHooks::Sound("defense_destroy", 0.6f);
  if (Complete) Complete();
  co_await host::NextFrame();
}

void DonutItem::MissionApply() { PieceGoal::Apply(*this, MissionType::OrderN, MissionKind::Donut); }
