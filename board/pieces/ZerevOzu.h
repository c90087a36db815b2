#pragma once
// ZerevOzu: the ZerevOzu, which eats pieces and launches a blast.
// Its template values come with its template (ItemManager); its own behaviour comes with its kind's
// work: until then a burst is done at once.

#include "board/pieces/Item.h"

class ZerevOzu : public Item {
 public:
  // The selected ZerevOzu launches its blast at the cell (`self`: at its own cell).
  static void ZerevOzuDrop(Board* board, bool self) {
    (void)board;
    (void)self;
  }
  void Brust(Callback Complete) override { Complete(); }
};
