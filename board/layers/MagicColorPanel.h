#pragma once
// MagicColorPanel: a magic-colour cell: its piece takes a new colour after each move (the magic-colour
// step); the mark itself is never hit.

#include "board/layers/Panel.h"

class MagicColorPanel : public Panel {
 public:
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
};
