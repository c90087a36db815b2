#pragma once
// SpiralItem: a colourless spiral obstacle, hit by bursts beside it; counts for the spiral goal.

#include "board/pieces/Item.h"

class SpiralItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  // Its effect and "spiral_destroy"; done in the same call.
  void Brust(Callback Complete) override;
  void MissionApply() override;
};
