#pragma once
// The turn steps of the layer kinds: ice cream spreading onto a neighbouring plain piece, conveyor
// belts carrying their pieces one cell on, and magic-colour cells recolouring their pieces. Each
// runs once per standing swap (never in a cascade) and waits for its own animations.

#include "board/flow/BaseStep.h"
#include "host/core/Routine.h"

class Board;

class IceCreamStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  // Swaps counted since the last growth while ice cream, respectively creators, are on the board.
  int IceCream_Interval = 0;
  int IceCreamCreator_Interval = 0;
  void Step_Init() override;
  void Step_Play() override;
};

class ConveyerBeltStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  // Belt cells still moving.
  int m_MoveCnt = 0;
  void Step_Init() override { m_MoveCnt = 0; }
  void Step_Play() override;
  void Step_Process() override;
};

class MagicColorStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  // Colour changes still animating.
  int AnimCnt = 0;
  void Step_Init() override { AnimCnt = 0; }
  void Step_Play() override;
  void Step_Process() override;

 private:
  void MagicColorAbility(Board* board);
};
