#pragma once
// JellyBearItem: a jelly bear that climbs against gravity once per move (the bear steps) and counts
// for the bear goal when it bursts; one that climbs off the board turns plain and does not count.

#include "board/pieces/Item.h"

class JellyBearItem final : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules and the bear steps read it).
  static inline int m_Count = 0;

  void OnEnable() override { ++m_Count; }
  void OnDisable() override { --m_Count; }
  // The flash effect and "bear_destroy"; done at once, the routine ends a frame later.
  void Brust(Callback Complete) override;
  // As the passive half of a pair it is done at once.
  void CombineBrust(ItemType combinetype, Callback Complete) override;
  void MissionApply() override;

 private:
  host::Routine Co_Brust(Callback Complete);
};
