#pragma once
// ItemManager: the piece factory (interim form until the piece model lands).
#include "host/core/Component.h"
class ItemManager : public host::Component {
 public:
  static ItemManager* Instance() { return nullptr; }
  void Init() {}
  void Donut_IntervalApply() {}
  void Spiral_IntervalApply() {}
  void TimeBomb_IntervalApply() {}
  void Mystery_IntervalApply() {}
  void Chameleon_IntervalApply() {}
  void Key_IntervalApply() {}
};
