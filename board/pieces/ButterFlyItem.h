#pragma once
// ButterFlyItem: the butterfly piece, which flies to a target of the board's choosing.
//
// Alone it launches a flight (plain burst at the target) and reports its burst at once; it leads a
// pair only with another butterfly (three flights, reported at once). It counts no goal itself.

#include <vector>

#include "board/pieces/Item.h"

class ButterFlyItem : public Item {
 public:
  // The object the flight turns, the trail shown in flight, and the trail's parts.
  host::GameObject* rot = nullptr;
  host::GameObject* trail = nullptr;
  std::vector<host::GameObject*> m_TrailObj;
  // The completion given to the last burst.
  Callback m_Complete;

  void Awake() override;
  void Init(Board* board, ItemType type, ColorType color) override;
  void Brust(Callback Complete) override;
  // The last burst again, with its stored completion.
  void Brust();
  bool CheckCombine(ItemType combinetype) override;
  void CombineBrust(ItemType combinetype, Callback Complete) override;

  // Shows or hides every part of the trail.
  void SetTrail(bool isActive);

 private:
  host::Routine Co_Brust(Callback Complete);
  host::Routine Co_CombineBrust(ItemType combinetype, Callback Complete);
};
