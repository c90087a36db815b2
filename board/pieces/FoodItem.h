#pragma once
// FoodItem: a food goal piece (one class for the four foods); only its arrival cell takes it.

#include "board/pieces/Item.h"

class FoodItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  // Nothing to show; done at once.
  void Brust(Callback Complete) override {
    if (Complete) Complete();
  }
  // Collected at an arrival cell: 0.5 s, "object_down", done.
  void Take(Callback Complete) override;
  // The food goal of its own kind.
  void MissionApply() override;

 private:
  host::Routine Co_Take(Callback Complete);
};
