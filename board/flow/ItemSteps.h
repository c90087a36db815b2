#pragma once
// The piece-changing steps of a swap's turn: chameleons and jelly bears (the layer kinds' steps are
// in LayerSteps.h). Each waits until its own animations are done (AnimCnt back to 0) and hands over to the
// next step in the pipeline; what each does to the board comes with those kinds.

#include "board/flow/BaseStep.h"
#include "board/flow/MatchDefine.h"

class ItemStep : public BaseStep {
 public:
  ItemStep(MatchManager* matchMgr, StepType next) : BaseStep(matchMgr), m_Next(next) {}
  // Animations still running.
  int AnimCnt = 0;
  // A stage left while an animation ran must not keep the step waiting in the next one.
  void Step_Init() override { AnimCnt = 0; }
  void Step_Play() override;
  void Step_Process() override;

 protected:
  StepType m_Next;
};

// The chameleon and jelly-bear steps have their own files.
#include "board/flow/BearSteps.h"
#include "board/flow/ChameleonStep.h"
