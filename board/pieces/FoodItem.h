#pragma once
#include "board/pieces/Item.h"
class FoodItem : public Item {
 public:
  static inline int m_Count = 0;
};
