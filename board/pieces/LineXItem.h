#pragma once
// LineXItem: the piece that clears its row.
//
// Alone it starts the row clearer and reports its burst at once. It leads a pair with a butterfly
// (the butterfly carries it, reported at once) or a line piece (the line pair, reported a frame
// later). It counts Line, and Line_Line when it led a line pair.

#include "board/pieces/Item.h"

class LineXItem : public Item {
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
