#pragma once
// BonusCrossItem: the cross piece of bonus time: its own cell and its diagonal neighbours.
//
// It fires its routine and reports its burst one frame later; it never pairs and counts no goal. Each
// bonus piece burst scores one step more than the one before (DestoryScore times the controller's
// bonus count, which it raises).

#include "board/pieces/Item.h"

class BonusCrossItem : public Item {
 public:
  int GetDestoryScore(bool combo) override;
  void Brust(Callback Complete) override;

 private:
  host::Routine Co_Brust(Callback Complete);
};
