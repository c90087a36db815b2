#pragma once
// TimeBombItem: a time bomb that counts the moves down.
// Its template values come with its template (ItemManager); its own behaviour comes with its kind's
// work: until then a burst is done at once.

#include "board/pieces/Item.h"

class TimeBombItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;
  // Moves left before it goes off (the turn steps and the continue offers read and set it).
  int m_Value = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  void Brust(Callback Complete) override { Complete(); }
};
