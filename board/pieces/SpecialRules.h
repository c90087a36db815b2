#pragma once
// SpecialRules: the pair and goal tables of the special pieces, in one place.
//
// Accepts: which partner types a special kind leads a swapped pair with (the sets nest, so of two
// special pieces the higher kind leads). Report: the goal units a special piece counts when it
// leaves the board, once per piece: its own kind always, the pair's kind when it led a pair
// (`partner` is the partner type it recorded; the passive half recorded none).

#include "frame/BoardEnums.h"

class Item;

struct SpecialRules {
  static bool Accepts(ItemType self, ItemType partner);
  static void Report(Item* piece, ItemType partner);
};
