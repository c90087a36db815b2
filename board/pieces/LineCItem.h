#pragma once
// LineCItem: a cross piece that clears its row and column.
// Its template values come with its template (ItemManager); its own behaviour comes with its kind's
// work: until then a burst is done at once.

#include "board/pieces/Item.h"

class LineCItem : public Item {
 public:
  void Brust(Callback Complete) override { Complete(); }
};
