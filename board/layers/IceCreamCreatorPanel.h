#pragma once
// IceCreamCreatorPanel: an ice-cream creator block: never goes away.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class IceCreamCreatorPanel : public Panel {
 public:
  // Until the kind's own hit lands: a hit changes nothing.
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(false, this);
  }
};
