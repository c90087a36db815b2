#pragma once
// ItemData and Items: spare records of the data layer (a piece with its colour and a number, and a
// list of them); nothing reads or writes them.

#include <optional>
#include <vector>

#include "frame/BoardEnums.h"

class ItemData {
 public:
  ItemType items = ItemType::Normal;
  ColorType colors = ColorType::None;
  int value = 0;
};

class Items {
 public:
  std::optional<std::vector<ItemData>> listinfo;  // left null at construction
};
