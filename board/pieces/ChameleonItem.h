#pragma once
// ChameleonItem: a coloured piece that takes a new colour after each move (the chameleon step shows
// its changing look, sprites colour + 5). It reports no goal.

#include "board/pieces/Item.h"

class ChameleonItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules and the chameleon step read it).
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  // The flash effect and "combo1" (each when allowed); done at once, the routine ends a frame later.
  void Brust(Callback Complete) override;
  // As the passive half of a pair it is done at once.
  void CombineBrust(ItemType combinetype, Callback Complete) override;

 private:
  host::Routine Co_Brust(Callback Complete);
};
