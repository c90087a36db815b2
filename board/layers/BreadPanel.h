#pragma once
// BreadPanel: a bread block that takes the place of the piece, one to five hit points.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class BreadPanel : public Panel {
 public:
  // Until the kind's own hit lands: one hit point less, counted.
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    HitOnce(Complete);
  }
};
