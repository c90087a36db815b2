#pragma once
// BaseStep: one step of the turn pipeline. The match controller keeps one object per StepType, runs
// the current one's Step_Process every frame and switches with SetStep, which runs the new step's
// Step_Play at once (so a chain of steps can pass inside one call).

class MatchManager;
class MissionManager;

class BaseStep {
 public:
  explicit BaseStep(MatchManager* matchMgr) : MatchMgr(matchMgr) {}
  virtual ~BaseStep() = default;

  MatchManager* MatchMgr;
  // Taken at every stage start: the goal manager may be created after the controller.
  MissionManager* MissionMgr = nullptr;

  // True from a swap that stands until the next Mission step; false while a cascade runs.
  static inline bool isItemStep = false;

  virtual void Step_Init() {}
  virtual void Step_Play() {}
  virtual void Step_Process() {}

  // The cascade rule: in a cascade, hands over to Mission at once and answers true.
  bool SpecialItmeStep_Before();
  void SpecialItemStep_After();
  void CheckFood();
  void CheckRing();
};
