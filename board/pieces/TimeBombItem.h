#pragma once
#include "board/pieces/Item.h"
class TimeBombItem : public Item {
 public:
  static inline int m_Count = 0;
  int m_Value = 0;
};
