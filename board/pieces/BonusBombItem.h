#pragma once
// BonusBombItem: the bomb piece of bonus time: its four straight neighbours.
//
// It fires its routine and reports its burst 0.3 s later; it never pairs and counts no goal. Each
// bonus piece burst scores one step more than the one before (DestoryScore times the controller's
// bonus count, which it raises).

#include "board/pieces/Item.h"

class BonusBombItem : public Item {
 public:
  int GetDestoryScore(bool combo) override;
  void Brust(Callback Complete) override;

 private:
  host::Routine Co_Brust(Callback Complete);
};
