#pragma once
// MysteryItem: a mystery piece; the burst pipeline turns it into a drawn piece 0.2 s after its burst
// when no special piece was ordered for its cell. It reports no goal.

#include "board/pieces/Item.h"

class MysteryItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  // The powder effect and "combo1" (each when allowed); done at once, the routine ends a frame later.
  void Brust(Callback Complete) override;
  // As the passive half of a pair it is done at once.
  void CombineBrust(ItemType combinetype, Callback Complete) override;

 private:
  host::Routine Co_Brust(Callback Complete);
};
