#pragma once
// TimeBombItem: a coloured bomb that counts the moves down and fails the stage at 0 (the time-bomb
// step); counts for the time-bomb goal when it bursts.
//
// The count is shown on the bomb. Setting it above 3 stops the looping scale animation; at 5 and 4
// a set pulses once and ticks; at 3 or less the loop runs (after a pulse and a tick). A first set
// (Init, a warp's Copy) is silent: no pulse, no tick, the loop at once when it is due.

#include <cstdint>

#include "board/pieces/Item.h"

namespace host {
class GameObject;
class TextMesh;
class TweenScale;
}  // namespace host

class TimeBombItem : public Item {
 public:
  // Pieces of this kind active on the board (the spawn rules read it).
  static inline int m_Count = 0;

  host::TextMesh* m_Text = nullptr;
  host::TweenScale* m_TweenScale = nullptr;
  // Moves left before it goes off; read it here, set it through SetTimeBombCnt.
  int m_Value = 0;
  bool m_Firstset = true;

  int TimeBombCnt() const { return m_Value; }
  void SetTimeBombCnt(int v);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Init(Board* board, ItemType type, ColorType color) override;
  void Copy(Item* item) override;
  // Its effect and "timebomb_destroy"; done at once, the routine ends a frame later.
  void Brust(Callback Complete) override;
  // As the passive half of a pair it is done at once.
  void CombineBrust(ItemType combinetype, Callback Complete) override;
  void MissionApply() override;
  // One move stood: one less.
  void SwitchingApply() { SetTimeBombCnt(m_Value - 1); }
  // The text colour of a piece colour (white for none).
  static host::Color GetTextColor(ColorType colorType);

  // Adds the shown count and the looping scale animation to the kind's template.
  static void BuildTemplate(host::GameObject& root);

 private:
  host::Routine Co_Brust(Callback Complete);
  void Pulse(bool thenLoop);
  void StartLoop();
  std::uint64_t switchingToken_ = 0;
};
