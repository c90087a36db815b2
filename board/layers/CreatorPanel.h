#pragma once
// CreatorPanel: a creator that makes pieces of its kind for the cell it feeds; its handle turns once
// for every piece it makes.

#include "board/layers/Panel.h"
#include "host/core/Math.h"

namespace host {
class SpriteRenderer;
}

class CreatorPanel : public Panel {
 public:
  host::SpriteRenderer* sr_handle = nullptr;
  host::Vector3 rotation{0, 0, -360};

  void Awake() override;
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
  void AddAction() override;
};
