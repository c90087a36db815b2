// A key burst through the board hits every bottle cage on it once.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/layers/BottleCagePanel.h"
#include "board/pieces/KeyItem.h"
#include "tests/fixtures/BoardPicture.h"
#include "tests/fixtures/PiecePicture.h"

namespace {

// Bursts the lone key of a full board against cages of 1, 2 and 1 hit points. By 1.2 s each cage
// has lost one point: three Bottle reports, both 1-point cages off the list, the 2-point cage left
// at 1. The key count is 0 although a cage remains.
TEST(KeyCage, AKeyBurstHitsEveryCageOnce) {
  BoardPicture board(FullPicture({{0, 0, "k1R"}, {8, 0, "k2G"}, {4, 8, "k1B"}, {4, 4, "YK"}}));
  ASSERT_EQ(Board::ListBottlePanel.size(), 3u);
  board.At(4, 4)->Brust(true, 0, true, false);
  board.driver.Advance(1.2f);
  const auto& reports = board.mission->m_Reports;
  EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.kind == MissionKind::Bottle; }),
            3);
  EXPECT_EQ(board.At(0, 0)->GetPanel(PanelType::Bottle_Cage), nullptr);
  EXPECT_EQ(board.At(8, 0)->GetPanel(PanelType::Bottle_Cage)->Defence, 1);
  EXPECT_EQ(Board::ListBottlePanel.size(), 1u);
  EXPECT_EQ(KeyItem::m_Count, 0);
}

}  // namespace
