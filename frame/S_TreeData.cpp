/*
 * Turns a table of weights into random outcomes: the caller runs InitTotal once the weights are
 * loaded, picks r below Total(row), and Draw finds the outcome r lands on.
 */
#include "frame/S_TreeData.h"

#include "frame/WeightedDraw.h"

S_TreeData::S_TreeData() : List_Prob(kRows, std::vector<int>(kOutcomes, 0)) {}

void S_TreeData::InitTotal() {
  // Totals read from the JSON are dropped, so the sums match List_Prob.
  total.clear();
  for (const auto& row : List_Prob) total.push_back(static_cast<int>(WeightedDraw::Total(row)));
}

int S_TreeData::Total(S_TreeSettingType row) const {
  const auto index = static_cast<std::size_t>(row);
  return index < total.size() ? total[index] : 0;
}

S_TreeItemType S_TreeData::Draw(S_TreeSettingType row, int r) const {
  const auto index = static_cast<std::size_t>(row);
  if (index >= List_Prob.size()) return S_TreeItemType::Normal;
  const int pick = WeightedDraw::Pick(List_Prob[index], r);
  if (pick < 0 || pick >= kOutcomes) return S_TreeItemType::Normal;
  return static_cast<S_TreeItemType>(pick);
}

bool S_TreeData::JsonCheck(std::string& error) const {
  return WeightedDraw::CheckRows(List_Prob, kRows, kOutcomes, error);
}
