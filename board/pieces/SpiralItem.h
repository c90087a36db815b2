#pragma once
// SpiralItem: a spiral obstacle (colourless), hit by bursts beside it.
// Its template values come with its template (ItemManager); its own behaviour comes with its kind's
// work: until then a burst is done at once.

#include "board/pieces/Item.h"

class SpiralItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  void Brust(Callback Complete) override { Complete(); }
};
