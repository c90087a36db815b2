#pragma once
// LineXItem, LineYItem: the pieces that clear their row or their column.
//
// Alone one starts its line clearer and reports its burst at once. It leads a pair with a butterfly
// (the butterfly carries it, reported at once) or a line piece (the line pair, reported a frame
// later). It counts Line, and Line_Line when it led a line pair. The two differ only in their axis,
// which LineItem holds.

#include "board/pieces/Item.h"

class LineItem : public Item {
 public:
  void Init(Board* board, ItemType type, ColorType color) override;
  void Brust(Callback Complete) override;
  bool CheckCombine(ItemType combinetype) override;
  void CombineBrust(ItemType combinetype, Callback Complete) override;
  void MissionApply() override;

 protected:
  // Line_X or Line_Y.
  explicit LineItem(ItemType axis) : axis_(axis) {}

 private:
  host::Routine Co_Brust(Callback Complete);
  host::Routine Co_CombineBrust(ItemType combinetype, Callback Complete);

  const ItemType axis_;
};

class LineXItem final : public LineItem {
 public:
  LineXItem() : LineItem(ItemType::Line_X) {}
};

class LineYItem final : public LineItem {
 public:
  LineYItem() : LineItem(ItemType::Line_Y) {}
};
