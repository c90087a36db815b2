#pragma once
// FoodItem: a food goal piece, taken at the bottom of the board.
// Its template values come with its template (ItemManager); its own behaviour comes with its kind's
// work: until then a burst is done at once.

#include "board/pieces/Item.h"

class FoodItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  void Brust(Callback Complete) override { Complete(); }
  // Taken at its exit: done at once too (else its cell stays busy and the turn never ends).
  void Take(Callback Complete) override { Complete(); }
};
