#pragma once
// CreatorEmptyPanel: an empty creator cell: holds no piece; the cells it feeds spawn as from the top.

#include "board/layers/Panel.h"

namespace host {
class SpriteMask;
}

class CreatorEmptyPanel : public Panel {
 public:
  host::SpriteMask* m_Mask = nullptr;

  void Awake() override;
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
};
