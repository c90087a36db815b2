/*
 * Shows the spiral's effect when a port and a cell exist, plays its sound and completes without a
 * coroutine; its goal goes through PieceGoal's once-per-piece check.
 */
#include "board/pieces/SpiralItem.h"

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/pieces/PieceGoal.h"

void SpiralItem::Brust(Callback Complete) {
  if (EffectPort* fx = EffectPort::Get(); fx && m_Board) {
    const host::Vector3 p = m_Board->GetBoardPos();
    fx->SpiralEffect(p.x, p.y, p.z);
  }
  MatchHooks::Sound("spiral_destroy", 0.6f);
  if (Complete) Complete();
}

void SpiralItem::MissionApply() { PieceGoal::Apply(*this, MissionType::OrderN, MissionKind::Spiral); }
