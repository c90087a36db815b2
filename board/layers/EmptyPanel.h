#pragma once
// EmptyPanel: a hole of the field: holds no piece, never goes away; pieces cross it in a straight line.
// Its mask hides pieces passing over it.

#include "board/layers/Panel.h"

namespace host {
class SpriteMask;
}

class EmptyPanel : public Panel {
 public:
  host::SpriteMask* m_Mask = nullptr;

  void Awake() override;
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
  // Puts a cell mask at the cell's lower left corner, at half the layer's depth.
  static void PlaceMask(Panel& panel, host::SpriteMask* mask);
};
