#pragma once
// BottleCagePanel: a bottle cage, opened only by keys; never hit by the layer burst.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class KeyItem;

class BottleCagePanel : public Panel {
 public:
  // A key's hit; the cage's own routine comes with the layer kinds.
  void BottleBrust(KeyItem* key) { (void)key; }
};
