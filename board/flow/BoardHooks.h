#pragma once
// BoardHooks: what the board asks of the layers above it (effects, heads-up display, tutorial).
//
// The board never includes those layers; each sets its hook when its scene object starts. An unset
// hook is skipped, so a board without effects or display (tests, the headless player) still plays.

#include <functional>

#include "frame/BoardEnums.h"
#include "host/core/Math.h"

class Board;

struct BoardHooks {
  // The burst effect of a plain piece at a world position, in the piece's colour.
  static inline std::function<void(host::Vector3 position, ColorType color)> PieceEffect;
  // The score pop-up of a cell's burst (the display adds it to its counter).
  static inline std::function<void(Board* board, int score, ColorType color)> ScoreText;
  // The chosen booster is used on a cell.
  static inline std::function<void(Board* board)> CashItemUse;
  // The tutorial overlay is showing, and its advance on a press.
  static inline std::function<bool()> IsTutorial;
  static inline std::function<void()> TutorialNext;
};
