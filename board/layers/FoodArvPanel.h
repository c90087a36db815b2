#pragma once
// FoodArvPanel: the mark where food pieces leave the board; in the board's list, not on the stack.

#include "board/layers/Panel.h"

class FoodArvPanel : public Panel {
 public:
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override {
    Panel::Init(board, type, def, val, addInfo);
    SetSprite(def);
  }
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
};
