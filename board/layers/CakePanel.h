#pragma once
// CakePanel: one quarter of a 2 by 2 cake.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class CakePanel : public Panel {
 public:
  // Until the kind's own hit lands: one hit point less, counted.
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    HitOnce(Complete);
  }
};
