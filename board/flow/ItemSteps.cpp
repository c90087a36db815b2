/*
 * Moves the turn on to m_Next once AnimCnt is down to zero, at once from Step_Play or on a later
 * frame from Step_Process.
 */
#include "board/flow/ItemSteps.h"

#include "board/flow/BoardPort.h"
#include "board/flow/MatchManager.h"

void ItemStep::Step_Play() {
  if (AnimCnt <= 0) MatchMgr->SetStep(m_Next);
}

void ItemStep::Step_Process() {
  if (AnimCnt <= 0) MatchMgr->SetStep(m_Next);
}
