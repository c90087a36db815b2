#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/fixtures/BoardPicture.h"

namespace {

std::vector<int> Indexes(const std::vector<Board*>& cells) {
  std::vector<int> out;
  for (const Board* b : cells) out.push_back(b->Index());
  return out;
}

// Row 4 of an otherwise quiet board.
std::string WithRow4(const std::string& row) {
  std::string s;
  for (int y = 0; y < 9; ++y) s += y == 4 ? row + " " : (y % 2 ? "Y G Y G Y G Y G Y " : "P O P O P O P O P ");
  return s;
}

TEST(MatchSearch, RunsNearestFirstAndEmptiedBelowTwo) {
  struct Case {
    const char* row;
    std::vector<int> horizontal;  // from (4, 4), cell indexes
    std::vector<int> around;
  };
  const Case cases[] = {
      {"B B B R R R B B B", {39, 41}, {39, 41}},
      {"B R R R R R R B B", {39, 38, 37, 41, 42}, {39, 38, 37, 41, 42}},
      {"B B B B R R B B B", {}, {}},               // a pair
      {"R R R R . R B B B", {}, {}},               // no piece: nothing
      {"B B B R R iR B B B", {39, 41}, {39, 41}},  // a caged piece still matches
      {"B B B R R _ R B B", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    BoardPicture board(WithRow4(c.row));
    std::vector<Board*> list;
    EXPECT_EQ(Indexes(board.At(4, 4)->FindMatchesHorizontal(list)), c.horizontal);
    EXPECT_EQ(Indexes(board.At(4, 4)->FindMatchesAround(2)), c.around);
  }
}

TEST(MatchSearch, BusyOrUnmatchablePartnersBreakTheRun) {
  for (int what = 0; what < 3; ++what) {
    SCOPED_TRACE(what);
    BoardPicture board(WithRow4("B B R R R R R B B"));
    Board* partner = board.At(5, 4);
    if (what == 0) partner->IsDropAnim = true;
    if (what == 1) partner->IsItemBrusting = true;
    if (what == 2) partner->m_item->Match = false;
    std::vector<Board*> list;
    EXPECT_EQ(Indexes(board.At(4, 4)->FindMatchesHorizontal(list)), (std::vector<int>{39, 38}));
    partner->IsDropAnim = partner->IsItemBrusting = false;
  }
}

TEST(MatchSearch, VerticalAndSquareInTheirOrder) {
  std::string s;
  const char* rows[] = {"P O P O P O P O P", "Y G Y G Y G Y G Y", "P O P R P O P O P",
                        "Y G R R R G Y G Y", "P O R R P O P O P", "Y G Y R Y G Y G Y",
                        "P O P O P O P O P", "Y G Y G Y G Y G Y", "P O P O P O P O P"};
  for (const char* r : rows) s += std::string(r) + " ";
  BoardPicture board(s);
  std::vector<Board*> list;
  // (3, 3): up then down.
  EXPECT_EQ(Indexes(board.At(3, 3)->FindMatchesVertical(list)), (std::vector<int>{21, 39, 48}));
  // (3, 4) is the bottom-right of the square (2..3, 3..4): Top, Left, TopLeft.
  EXPECT_EQ(Indexes(board.At(3, 4)->FindMatchesSquare(list)), (std::vector<int>{30, 38, 29}));
  // (2, 3) is its top-left: the first square tried that holds is the bottom-right one.
  EXPECT_EQ(Indexes(board.At(2, 3)->FindMatchesSquare(list)), (std::vector<int>{38, 30, 39}));
  // Around (3, 3): the row, then the column, then the square, each cell once, never itself.
  EXPECT_EQ(Indexes(board.At(3, 3)->FindMatchesAround(2)), (std::vector<int>{29, 31, 21, 39, 48, 38}));
  // A lone piece has no square.
  EXPECT_TRUE(board.At(0, 0)->FindMatchesSquare(list).empty());
}

}  // namespace

namespace {

// The flood fills along a row or a column take every partner of the run once, the cell itself too.
TEST(MatchSearch, FloodFillsAlongARowAndAColumn) {
  BoardPicture board(WithRow4("B R R R R B R R B"));
  std::vector<Board*> list;
  board.At(3, 4)->FindMatches_X_Recursive(ColorType::RED, list);
  std::vector<int> got = Indexes(list);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{37, 38, 39, 40}));
  list.clear();
  board.At(3, 4)->FindMatches_Y_Recursive(ColorType::RED, list);
  EXPECT_EQ(Indexes(list), (std::vector<int>{39}));
}

}  // namespace
