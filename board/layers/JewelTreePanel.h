#pragma once
// JewelTreePanel: a 2 by 2 jewel tree; one object on the stacks of all four cells; it never goes away.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class JewelTreePanel : public Panel {
 public:
  // Until the kind's own hit lands: a hit changes nothing.
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
};
