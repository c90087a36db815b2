#pragma once
// LineYItem: a line piece that clears its column.
// Its template values come with its template (ItemManager); its own behaviour comes with its kind's
// work: until then a burst is done at once.

#include "board/pieces/Item.h"

class LineYItem : public Item {
 public:
  void Brust(Callback Complete) override { Complete(); }
};
