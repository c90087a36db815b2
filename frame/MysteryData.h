#pragma once
// MysteryData: the weight table that decides what a mystery piece turns into.
//
// One row per MysterySettingType (a stage picks its row), one weight per MysteryItemType outcome.
// Only List_Prob needs to be in the file; the totals are rebuilt by InitTotal after loading. Reading
// refuses a table with fewer than 10 rows, a row shorter than 21 weights, a negative weight or a row
// whose sum does not fit an int. Longer rows are kept: every entry counts into the total, and an
// outcome past the known ones gives an ordinary piece.

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/io/JsonFields.h"

class MysteryData {
 public:
  static constexpr int kRows = 10;
  static constexpr int kOutcomes = static_cast<int>(MysteryItemType::Last);
  // The outcomes that bring no layer object; the only ones drawn on a conveyor cell.
  static constexpr std::array<int, 9> kOnlyItem = {0, 1, 2, 3, 4, 16, 17, 18, 20};

  MysteryData();

  std::vector<std::vector<int>> List_Prob;
  std::vector<int> total;
  std::vector<int> totalonlyItem;

  // Builds total and totalonlyItem, one entry per row of List_Prob.
  void InitTotal();

  // The total to draw r from for a row: totalonlyItem on a conveyor cell, total elsewhere.
  int Total(MysterySettingType row, bool onConveyor) const;
  // The outcome that r (0 <= r < Total) falls on; Normal when none qualifies.
  MysteryItemType Draw(MysterySettingType row, int r, bool onConveyor) const;

  bool JsonCheck(std::string& error) const;

  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("List_Prob", &MysteryData::List_Prob),
                      host::JsonMember("total", &MysteryData::total),
                      host::JsonMember("totalonlyItem", &MysteryData::totalonlyItem)};
  }
};
