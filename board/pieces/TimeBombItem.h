#pragma once
// TimeBombItem: a time bomb that counts the moves down.
// Its template values come with its template (ItemManager). For now it keeps its count (the stage's
// first count, one less per move that stands, kept through a warp); its pulse, ticking and shown
// number come with its kind's work, and a burst is done at once.

#include <cstdint>

#include "board/pieces/Item.h"

class TimeBombItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;
  // Moves left before it goes off (the turn steps and the continue offers read and set it).
  int m_Value = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Init(Board* board, ItemType type, ColorType color) override;
  void Copy(Item* item) override;
  void Brust(Callback Complete) override { Complete(); }
  // One move stood: one less.
  void SwitchingApply() { --m_Value; }

 private:
  std::uint64_t switchingToken_ = 0;
};
