#pragma once
// The jelly-bear steps of a move's turn. BearJump: every bear swaps with the piece it would climb
// to (against gravity); one with nowhere to climb (or on a warp exit) leaves as a plain piece,
// unless it rides a conveyor. BearSpawn: every Bear_Interval moves new bears appear on the
// bear-start cells, up to Bear_MaxExist on the board.

#include <functional>
#include <vector>

#include "board/flow/BaseStep.h"

class Board;
class Item;
class Panel;

class BearJumpStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  // Bears that jumped in this step: each jumps once, wherever the loop meets it again.
  std::vector<Item*> Bears;
  int JumpCnt = 0;
  Board* board = nullptr;
  Board* top_board = nullptr;

  void Step_Init() override;
  void Step_Play() override;
  void Step_Process() override;

  // Turns every jelly bear on the board into a plain piece of its colour.
  static void ReplaceBear();
  // The bear of `c` and the piece of `t` change places.
  void JellyBearJump(Board* c, Board* t, std::function<void()> complete);
};

class BearSpawnStep : public BaseStep {
 public:
  using BaseStep::BaseStep;
  std::vector<int> List_PanelIndex;
  std::vector<Panel*> List_SpwanPanels;
  int SpwanCnt = 0;
  int Bear_Interval = 0;

  void Step_Init() override;
  void Step_Play() override;
  void Step_Process() override;

  void JellyBearSpawn(Panel* start, std::function<void()> complete);
};
