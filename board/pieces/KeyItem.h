#pragma once
// KeyItem: a key; its burst hits every bottle cage on the board. It reports no goal.

#include "board/pieces/Item.h"

class KeyItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  // The powder effect and "combo1" (each when allowed), then the cage hits; done at once, the
  // routine ends a frame later.
  void Brust(Callback Complete) override;
  // As the passive half of a pair it is done at once.
  void CombineBrust(ItemType combinetype, Callback Complete) override;
  // Hits every bottle cage with this key, from the last of the board's list to the first.
  void BottleBrust();

 private:
  host::Routine Co_Brust(Callback Complete);
};
