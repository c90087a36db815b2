/*
 * Runs the resting and deciding parts of a turn, each step passing control on through SetStep or
 * SetMatchState. TimeBombStep leaves its finding in MissionManager, where the fail check called by
 * MissionStep reads it.
 */
#include "board/flow/TurnSteps.h"

#include "board/flow/BoardPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "host/core/Time.h"

void WaitStep::Step_Init() { focuscheck = true; }

void WaitStep::Step_Play() {
  if (MatchMgr->ShufflingCheck()) MatchMgr->SetStep(StepType::Shuffling);
  if (focuscheck) {
    focuscheck = false;
    MatchMgr->FocusShow();
    MatchMgr->ShowGravity();
  } else {
    GravityShowTime = 0;
  }
  hinttime = 0;
}

void WaitStep::Step_Process() {
  const float dt = host::Time::deltaTime();
  // Hint time stands still during a focus or a switch; otherwise a hint is offered after each 3
  // seconds.
  if (!MatchMgr->m_IsFocus && !MatchMgr->isSwitching) {
    hinttime += dt;
    if (hinttime >= 3.0f) {
      hinttime = 0;
      MatchMgr->HintOffer();
    }
  }
  GravityShowTime += dt;
  if (GravityShowTime > 8.0f && !MatchHooks::Call(MatchHooks::UseDefaultGravity)) {
    GravityShowTime = 0;
    MatchMgr->ShowGravity();
  }
}

void ShufflingStep::Step_Play() { MatchMgr->SetMatchState(MatchState::Shuffling); }

void TimeBombStep::Step_Play() {
  // A true result ends the step here, without the move to IceCream.
  if (SpecialItmeStep_Before()) return;
  if (TimeBombItem::m_Count > 0 && MissionMgr) {
    for (Board* b : MatchMgr->m_ListBoard) {
      auto* bomb = b && b->m_item ? dynamic_cast<TimeBombItem*>(b->m_item) : nullptr;
      // The first bomb at 0 or below settles it, and that one is kept for the explosion.
      if (bomb && bomb->m_Value <= 0) {
        MissionMgr->TimeBombOver = bomb;
        MissionMgr->IsTimeBombOver = true;
        break;
      }
    }
  }
  MatchMgr->SetStep(StepType::IceCream);
}

void MissionStep::Step_Play() {
  isItemStep = false;
  // Flagged cells go back to matching before the verdict, since their matches may still meet a
  // goal.
  for (Board* b : MatchMgr->m_ListBoard)
    if (b && b->IsMatchingCheck) {
      MatchMgr->SetStep(StepType::Matching);
      return;
    }
  if (!MissionMgr) return;
  // Clear is tested before fail, so a last move that meets the goals wins with 0 moves left.
  if (MissionMgr->CheckMissionClear()) {
    MatchMgr->SetStep(StepType::Clear);
  } else if (MissionMgr->CheckMissionFail()) {
    MatchManager* mm = MatchMgr;
    MissionMgr->MissionFailAnimation([mm] { mm->SetStep(StepType::Fail); });
  } else {
    MatchMgr->SetStep(StepType::Wait);
  }
}

void ClearStep::Step_Play() {
  if (MatchMgr->m_MatchState == MatchState::Playing) MatchMgr->SetMatchState(MatchState::BonusTime);
}

void FailStep::Step_Play() { MatchMgr->SetMatchState(MatchState::GameFail); }
