/*
 * Turns a row of weights and a number r into a mystery outcome. Total gives the cached sum that
 * bounds r, and Draw then walks the weights themselves, so InitTotal must run again whenever
 * List_Prob changes. Both calls need the same row and onConveyor value, or r is measured against
 * the wrong sum.
 */
#include "frame/MysteryData.h"

#include "frame/WeightedDraw.h"

namespace {

const std::vector<int>* Row(const std::vector<std::vector<int>>& list, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(row)];
}

}  // namespace

MysteryData::MysteryData() : List_Prob(kRows, std::vector<int>(kOutcomes, 0)) {}

void MysteryData::InitTotal() {
  total.clear();
  totalonlyItem.clear();
  for (const auto& row : List_Prob) {
    total.push_back(static_cast<int>(WeightedDraw::Total(row)));
    totalonlyItem.push_back(static_cast<int>(WeightedDraw::Total(row, kOnlyItem)));
  }
}

int MysteryData::Total(MysterySettingType row, bool onConveyor) const {
  const auto& totals = onConveyor ? totalonlyItem : total;
  // A negative row becomes a huge unsigned index, so the single comparison below rejects both
  // ends; empty totals give 0.
  const auto index = static_cast<std::size_t>(row);
  return index < totals.size() ? totals[index] : 0;
}

MysteryItemType MysteryData::Draw(MysterySettingType row, int r, bool onConveyor) const {
  const auto* weights = Row(List_Prob, static_cast<int>(row));
  if (!weights) return MysteryItemType::Normal;
  const int pick = onConveyor ? WeightedDraw::Pick(*weights, r, kOnlyItem) : WeightedDraw::Pick(*weights, r);
  if (pick < 0 || pick >= kOutcomes) return MysteryItemType::Normal;
  return static_cast<MysteryItemType>(pick);
}

bool MysteryData::JsonCheck(std::string& error) const {
  return WeightedDraw::CheckRows(List_Prob, kRows, kOutcomes, error);
}
