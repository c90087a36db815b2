/*
 * Checks the weighted draws and the tables of weights behind them. WeightedDraw walks a row and
 * picks the outcome whose running sum first exceeds a given number r, so the tests pass r
 * themselves and need no random source. MysteryData and S_TreeData choose a row by setting, draw
 * from it and turn a draw without a result into an ordinary piece. Their totals come from
 * InitTotal, which has to run again after List_Prob changes. The last test reads both types from
 * JSON and checks which rows are refused.
 */
#include <gtest/gtest.h>

#include "frame/DataManager.h"
#include "frame/MysteryData.h"
#include "frame/S_TreeData.h"
#include "frame/WeightedDraw.h"

namespace {

// An outcome of weight w owns w values of r: outcome 1 has 0 to 2, outcome 3 has 3 and 4, outcome
// 4 has 5 to 9. From the total of 10 on there is none, hence -1. For r = -1 the answer is 1, not
// 0, because an outcome of weight 0 is not picked.
TEST(WeightedDrawTest, PicksTheFirstOutcomeWhoseRunningSumPassesR) {
  const std::vector<int> row = {0, 3, 0, 2, 5};  // running sums 0, 3, 3, 5, 10
  const struct {
    long long r;
    int outcome;
  } cases[] = {{0, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 4}, {9, 4}, {10, -1}, {-1, 1}};
  for (const auto& c : cases) EXPECT_EQ(WeightedDraw::Pick(row, c.r), c.outcome) << "r=" << c.r;
  EXPECT_EQ(WeightedDraw::Total(row), 10);
  const std::vector<int> zeros(21, 0);
  EXPECT_EQ(WeightedDraw::Pick(zeros, 0), -1);
  EXPECT_EQ(WeightedDraw::Pick({}, 0), -1);
}

// The walk follows the order of the list, not of the row. Outcome 4 comes first with weight 2 and
// takes r = 0 and 1, then outcome 0 with weight 1 takes r = 2. The 9 adds nothing.
TEST(WeightedDrawTest, SubsetWalksOnlyTheListedOutcomes) {
  const std::vector<int> row = {1, 0, 4, 7, 2};
  const std::vector<int> only = {4, 0, 9};  // 9 lies outside the row
  EXPECT_EQ(WeightedDraw::Total(row, only), 3);
  EXPECT_EQ(WeightedDraw::Pick(row, 0, only), 4);
  EXPECT_EQ(WeightedDraw::Pick(row, 1, only), 4);
  EXPECT_EQ(WeightedDraw::Pick(row, 2, only), 0);
  EXPECT_EQ(WeightedDraw::Pick(row, 3, only), -1);
}

// The last argument says whether the piece is on a conveyor. There Bread3 does not count, so the
// total of the mixed row falls from 2 to 1.
TEST(MysteryDataTest, DrawsByRowAndOnConveyorOnlyPlainOutcomes) {
  MysteryData data;
  auto& bombOnly = data.List_Prob[static_cast<int>(MysterySettingType::Mystery_Hard)];
  bombOnly[static_cast<int>(MysteryItemType::Bomb)] = 5;
  auto& mixed = data.List_Prob[static_cast<int>(MysterySettingType::Mystery_Easy)];
  mixed[static_cast<int>(MysteryItemType::Normal)] = 1;
  mixed[static_cast<int>(MysteryItemType::Bread3)] = 1;
  data.InitTotal();
  ASSERT_EQ(data.total.size(), 10u);

  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Hard, r, false), MysteryItemType::Bomb);
  }
  EXPECT_EQ(data.Total(MysterySettingType::Mystery_Easy, false), 2);
  EXPECT_EQ(data.Total(MysterySettingType::Mystery_Easy, true), 1);
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Easy, 0, false), MysteryItemType::Normal);
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Easy, 1, false), MysteryItemType::Bread3);
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Easy, 0, true), MysteryItemType::Normal);
  // On a conveyor the walk skips the outcomes that bring a layer object, even when they come first.
  auto& layered = data.List_Prob[static_cast<int>(MysterySettingType::Mystery_Candy)];
  layered[static_cast<int>(MysteryItemType::Normal_Ice)] = 2;
  layered[static_cast<int>(MysteryItemType::Spiral)] = 1;
  // The row changed after the first InitTotal, so the totals are built again before they are read.
  data.InitTotal();
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Candy, 0, false), MysteryItemType::Normal_Ice);
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Candy, 2, false), MysteryItemType::Spiral);
  EXPECT_EQ(data.Total(MysterySettingType::Mystery_Candy, true), 1);
  // Normal_Ice would take r = 0 and 1 but is skipped, so Spiral moves up to r = 0.
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Candy, 0, true), MysteryItemType::Spiral);
  // An all-zero row gives an ordinary piece.
  EXPECT_EQ(data.Total(MysterySettingType::Mystery_Basic, false), 0);
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Basic, 0, false), MysteryItemType::Normal);
}

// The running sums are 2 for Normal_Lolly, 3 for Chameleon and 7 for index 21. So r = 3 to 6 falls
// on the unknown outcome and gives Normal. The conveyor total counts only Chameleon.
TEST(MysteryDataTest, LongRowsCountIntoTheTotalAndGiveOrdinaryPieces) {
  MysteryData data;
  auto& row = data.List_Prob[0];
  row.push_back(4);  // index 21: past the known outcomes
  row[static_cast<int>(MysteryItemType::Chameleon)] = 1;
  row[static_cast<int>(MysteryItemType::Normal_Lolly)] = 2;
  data.InitTotal();
  EXPECT_EQ(data.total[0], 7);
  EXPECT_EQ(data.totalonlyItem[0], 1);
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Basic, 2, false), MysteryItemType::Chameleon);
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Basic, 3, false), MysteryItemType::Normal);
  EXPECT_EQ(data.Draw(MysterySettingType::Mystery_Basic, 6, false), MysteryItemType::Normal);
}

// Row 1 belongs to Easy: Ghost takes r = 0 and 1, Key takes 2. The Hard row was not filled and
// gives Normal.
TEST(S_TreeDataTest, DrawsItsRow) {
  S_TreeData data;
  data.List_Prob[1][static_cast<int>(S_TreeItemType::Ghost)] = 2;
  data.List_Prob[1][static_cast<int>(S_TreeItemType::Key)] = 1;
  data.InitTotal();
  EXPECT_EQ(data.Total(S_TreeSettingType::Easy), 3);
  EXPECT_EQ(data.Draw(S_TreeSettingType::Easy, 1), S_TreeItemType::Ghost);
  EXPECT_EQ(data.Draw(S_TreeSettingType::Easy, 2), S_TreeItemType::Key);
  EXPECT_EQ(data.Draw(S_TreeSettingType::Hard, 0), S_TreeItemType::Normal);
}

TEST(WeightTablesTest, ReadingRefusesRowsTooShortOrNegative) {
  // Builds count rows of length equal weights: rows(2, 3, 1) gives
  // {"List_Prob":[[1,1,1],[1,1,1]]}.
  const auto rows = [](int count, int length, int weight) {
    std::string text = "{\"List_Prob\":[";
    for (int i = 0; i < count; ++i) {
      text += i ? ",[" : "[";
      for (int k = 0; k < length; ++k) text += (k ? "," : "") + std::to_string(weight);
      text += "]";
    }
    return text + "]}";
  };
  std::string error;
  // A row longer than the known outcomes is accepted; only the minimum length is enforced.
  EXPECT_TRUE(DataManager::Deserialize<MysteryData>(rows(10, 22, 1), &error)) << error;
  EXPECT_FALSE(DataManager::Deserialize<MysteryData>(rows(10, 20, 1), &error));
  EXPECT_EQ(error, "List_Prob[0]: expected at least 21 weights, got 20");
  EXPECT_FALSE(DataManager::Deserialize<MysteryData>(rows(9, 21, 1), &error));
  EXPECT_EQ(error, "List_Prob: expected at least 10 rows, got 9");
  EXPECT_FALSE(DataManager::Deserialize<MysteryData>(rows(10, 21, -1), &error));
  EXPECT_EQ(error, "List_Prob[0]: negative weight -1");
  // Each weight fits a signed 32-bit int, but two together make 4000000000, so the sum is checked
  // as well.
  EXPECT_FALSE(DataManager::Deserialize<MysteryData>(rows(10, 21, 2000000000), &error));
  EXPECT_EQ(error, "List_Prob[0]: weights sum past 2147483647");
  // Rows of zeros are valid: a draw from them gives an ordinary piece.
  EXPECT_TRUE(DataManager::Deserialize<S_TreeData>(rows(5, 15, 0), &error)) << error;
  EXPECT_FALSE(DataManager::Deserialize<S_TreeData>(rows(5, 14, 0), &error));
  EXPECT_EQ(error, "List_Prob[0]: expected at least 15 weights, got 14");
}

}  // namespace
