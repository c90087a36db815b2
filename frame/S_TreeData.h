#pragma once
// S_TreeData: the weight table that decides which piece a tree layer object creates.
//
// One row per S_TreeSettingType, one weight per S_TreeItemType outcome; the totals are rebuilt by
// InitTotal after loading. Reading refuses fewer than 5 rows, a row shorter than 15 weights, a
// negative weight or a row whose sum does not fit an int.

#include <string>
#include <tuple>
#include <vector>

#include "frame/BoardEnums.h"
#include "host/io/JsonFields.h"

class S_TreeData {
 public:
  static constexpr int kRows = 5;
  static constexpr int kOutcomes = static_cast<int>(S_TreeItemType::Last);

  S_TreeData();

  std::vector<std::vector<int>> List_Prob;
  std::vector<int> total;

  // Builds total, one entry per row of List_Prob.
  void InitTotal();

  // The total to draw r from for a row.
  int Total(S_TreeSettingType row) const;
  // The outcome that r (0 <= r < Total) falls on; Normal when none qualifies.
  S_TreeItemType Draw(S_TreeSettingType row, int r) const;

  bool JsonCheck(std::string& error) const;

  static constexpr auto JsonFields() {
    return std::tuple{host::JsonMember("List_Prob", &S_TreeData::List_Prob),
                      host::JsonMember("total", &S_TreeData::total)};
  }
};
