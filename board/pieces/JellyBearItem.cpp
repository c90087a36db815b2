/*
 * Plays a jelly bear's burst as an effect, a sound and an immediate callback, and reports the bear
 * goal through PieceGoal.
 */
#include "board/pieces/JellyBearItem.h"

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/pieces/PieceGoal.h"

void JellyBearItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine JellyBearItem::Co_Brust(Callback Complete) {
  // Without a board there is no position for the effect, but the sound and the callback still run.
  if (EffectPort* fx = EffectPort::Get(); fx && m_Board) {
    const host::Vector3 p = m_Board->GetBoardPos();
    fx->DefaultBrustEffect(p.x, p.y, p.z, 2);
  }
  MatchHooks::Sound("bear_destroy", 0.6f);
  if (Complete) Complete();
  co_await host::NextFrame();
}

void JellyBearItem::CombineBrust(ItemType combinetype, Callback Complete) {
  // The base gets no callback, so Complete runs once, from here.
  Item::CombineBrust(combinetype, nullptr);
  if (Complete) Complete();
}

void JellyBearItem::MissionApply() { PieceGoal::Apply(*this, MissionType::Bear, MissionKind::Bear); }
