#pragma once
// DonutItem: a colourless donut obstacle, hit by bursts beside it; counts for the donut goal.

#include "board/pieces/Item.h"

class DonutItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  // Its effect and "defense_destroy"; done at once, the routine ends a frame later.
  void Brust(Callback Complete) override;
  void MissionApply() override;

 private:
  host::Routine Co_Brust(Callback Complete);
};
