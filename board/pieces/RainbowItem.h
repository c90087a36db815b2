#pragma once
// RainbowItem: a rainbow piece (colourless) that clears one colour.
// Its template values come with its template (ItemManager); its own behaviour comes with its kind's
// work: until then a burst is done at once.

#include "board/pieces/Item.h"

class RainbowItem : public Item {
 public:
  void Brust(Callback Complete) override { Complete(); }
};
