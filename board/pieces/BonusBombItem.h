#pragma once
// BonusBombItem: the bomb piece of bonus time.
// Its template values come with its template (ItemManager); its own behaviour comes with its kind's
// work: until then a burst is done at once.

#include "board/pieces/Item.h"

class BonusBombItem : public Item {
 public:
  void Brust(Callback Complete) override { Complete(); }
};
