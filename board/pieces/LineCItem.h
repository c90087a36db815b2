#pragma once
// LineCItem: the cross piece, which clears its four diagonals.
//
// Alone it starts the cross routine and reports its burst at once. It leads a pair with a butterfly
// (carried, reported at once) or a line or cross piece (the raised cross, reported a frame later).
// It counts Cross, and Cross_Line or Cross_Cross for the pair it led.

#include "board/pieces/Item.h"

class LineCItem : public Item {
 public:
  void Brust(Callback Complete) override;
  bool CheckCombine(ItemType combinetype) override;
  void CombineBrust(ItemType combinetype, Callback Complete) override;
  void MissionApply() override;

 private:
  host::Routine Co_Brust(Callback Complete);
  host::Routine Co_CombineBrust(ItemType combinetype, Callback Complete);
};
