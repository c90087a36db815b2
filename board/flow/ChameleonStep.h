#pragma once
// ChameleonStep: once per move every chameleon on the board takes a new colour, all at once with
// one sound; the step waits for every change to end.

#include <functional>

#include "board/flow/BaseStep.h"

class Board;

class ChameleonStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  Board* board = nullptr;
  // Colour changes still animating.
  int AnimCnt = 0;

  void Step_Init() override { AnimCnt = 0; }
  void Step_Play() override;
  void Step_Process() override;

  // The change of one cell's chameleon: fade out in its changing look, new colour, fade back in.
  void ChameleonAbility(Board* cell, std::function<void()> complete);
};
