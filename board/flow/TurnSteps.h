#pragma once
// The steps of the turn pipeline that do not change pieces: Wait (board at rest, input taken),
// Shuffling, TimeBomb, Mission (the turn's decision), Clear and Fail.

#include "board/flow/BaseStep.h"

class Item;

class WaitStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  bool focuscheck = true;
  float hinttime = 0;
  float GravityShowTime = 0;
  void Step_Init() override;
  void Step_Play() override;
  void Step_Process() override;
};

class ShufflingStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  void Step_Play() override;
};

class TimeBombStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  void Step_Play() override;
};

class MissionStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  void Step_Play() override;
};

class ClearStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  void Step_Play() override;
};

class FailStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  void Step_Play() override;
};
