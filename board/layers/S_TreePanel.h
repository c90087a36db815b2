#pragma once
// S_TreePanel: a tree that gives a drawn piece when its last hit point goes.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class S_TreePanel : public Panel {
 public:
  // Until the kind's own hit lands: one hit point less, counted.
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    HitOnce(Complete);
  }
};
