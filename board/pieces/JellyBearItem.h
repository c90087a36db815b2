#pragma once
#include "board/pieces/Item.h"
class JellyBearItem : public Item {
 public:
  static inline int m_Count = 0;
};
