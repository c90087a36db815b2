#pragma once
// FixedPanel: a block that holds no piece and never goes.

#include "board/layers/Panel.h"

class FixedPanel : public Panel {
 public:
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
};
