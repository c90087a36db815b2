#pragma once
// BombItem: the bomb piece.
//
// Alone it starts the bomb routine, which reports the burst. It leads a pair with a butterfly
// (carried, reported at once), a line, a cross or a bomb piece (the routine reports). It counts
// Bomb, and Bomb_Line, Bomb_Cross or Bomb_Bomb for the pair it led.

#include "board/pieces/Item.h"

class BombItem : public Item {
 public:
  void Init(Board* board, ItemType type, ColorType color) override;
  void Brust(Callback Complete) override;
  bool CheckCombine(ItemType combinetype) override;
  void CombineBrust(ItemType combinetype, Callback Complete) override;
  void MissionApply() override;

 private:
  host::Routine Co_Brust(Callback Complete);
  host::Routine Co_CombineBrust(ItemType combinetype, Callback Complete);
};
