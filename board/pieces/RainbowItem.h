#pragma once
// RainbowItem: the colourless piece that clears one colour.
//
// Alone it starts the colour sweep, which reports the burst; until then its cell stays closed to
// falling pieces. It leads a pair with every kind of piece but the obstacles (donut, spiral, food,
// ghost): the rainbow pairs, reported a frame later, or the sweep of the partner's colour and the
// rainbow pair, reported by the routine. It counts Rainbow, and Rainbow_Line, Rainbow_Cross,
// Rainbow_Bomb or Rainbow_Rainbow for the pair it led.

#include "board/pieces/Item.h"

class RainbowItem : public Item {
 public:
  // The background sprite behind the spinning rainbow.
  host::SpriteRenderer* Bg = nullptr;

  void Awake() override;
  void Init(Board* board, ItemType type, ColorType color) override;
  void Brust(Callback Complete) override;
  bool CheckCombine(ItemType combinetype) override;
  void CombineBrust(ItemType combinetype, Callback Complete) override;
  void MissionApply() override;

  // The drawing order of the rainbow's sprite and of its background.
  void RainbowOrderId(int num);

 private:
  host::Routine Co_Brust(Callback Complete);
  host::Routine Co_CombineBrust(ItemType combinetype, Callback Complete);
};
