#pragma once
// NormalItem: the plain coloured piece.
//
// It bursts with its piece effect and "combo1", counts its colour goal once, scores DestoryScore
// (times the combo when asked), and never leads a pair (its partner does).

#include "board/pieces/IRainbowBurst.h"
#include "board/pieces/Item.h"

class NormalItem : public Item, public IRainbowBurst {
 public:
  bool m_isRainbowBurst = false;

  bool isRainbowBurst() const override { return m_isRainbowBurst; }
  void SetRainbowBurst(bool value) override { m_isRainbowBurst = value; }
  void RainbowBurstEffect() override;

  int GetDestoryScore(bool combo) override;
  void Brust(Callback Complete) override;
  bool CheckCombine(ItemType combinetype) override;
  void CombineBrust(ItemType combinetype, Callback Complete) override;
  void MissionApply() override;

 private:
  host::Routine Co_Brust(Callback Complete);
  host::Routine Co_CombineBrust(Callback Complete);
};
