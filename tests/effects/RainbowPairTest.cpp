// Rainbow with rainbow: the show, then rings around the second cell, the waits shrinking to one
// frame from the sixth ring, every cell of the board hit once; and the rainbow with a plain piece
// sweeps the partner's colour.

#include <gtest/gtest.h>

#include <set>

#include "effects/fx/Vibrator.h"
#include "host/clients/VibratorDevice.h"
#include "tests/effects/AbilityScene.h"

namespace {

TEST(RainbowPairTest, RingsAroundBUntilEveryCellIsHit) {
  // B in the corner, so all eight rings hold cells.
  AbilityScene s(Sparse({{Cell(0, 0), "@"}, {Cell(1, 0), "@"}}, "G"), false);
  Item::Swap_A = s.board.PieceAt(1, 0);
  Item::Swap_B = s.board.PieceAt(0, 0);
  Vibrator::isVibrator = true;
  host::VibratorDevice::Reset();
  int completedAt = -1;
  s.ability->Ability_RainbowRainbow(s.At(Cell(1, 0)), [&] { completedAt = s.rec.Now(); });
  EXPECT_TRUE(s.board.match->SpecialEffect);
  s.rec.Advance(4);
  Vibrator::isVibrator = false;

  EXPECT_EQ(s.rec.Cells(BurstRecorder::CombineBrust), (std::vector<int>{Cell(0, 0), Cell(1, 0)}));
  EXPECT_EQ(s.rec.Frames(BurstRecorder::CombineBrust), (std::vector<int>{0, 168}));
  EXPECT_EQ(completedAt, 168);
  // Ring k in frame: 0.25, 0.2, 0.15, 0.1, 0.05 s apart, then one frame apart.
  const std::vector<int> ringFrames = {168, 183, 195, 204, 210, 213, 214, 215};
  for (int k = 1; k <= 8; ++k) {
    std::vector<int> ring;
    for (const Board* b : s.At(0)->GetBoardAround(k, true)) ring.push_back(b->Index());
    EXPECT_EQ(s.rec.CellsAt(BurstRecorder::Brust, ringFrames[k - 1]), ring) << "ring " << k;
  }
  const std::vector<int> hit = s.rec.Cells(BurstRecorder::Brust);
  EXPECT_EQ(hit.size(), 80u);
  EXPECT_EQ(std::set<int>(hit.begin(), hit.end()).size(), 80u);
  EXPECT_EQ(host::VibratorDevice::Calls().size(), 8u);
  // Released the frame after the last ring.
  const auto special = s.rec.Of(BurstRecorder::SpecialEffect);
  ASSERT_FALSE(special.empty());
  EXPECT_EQ(special.back().arg, 0);
  EXPECT_EQ(special.back().frame, 216);
}

TEST(RainbowPairTest, WithoutACompletionTheBlastStillRuns) {
  AbilityScene s(Sparse({{Cell(4, 4), "@"}}, "G"), false);
  Item::Swap_A = Item::Swap_B = nullptr;
  s.ability->Ability_RainbowRainbow(s.At(Cell(4, 4)), nullptr);
  s.rec.Advance(4);
  EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust).size(), 80u);
  EXPECT_FALSE(s.board.match->SpecialEffect);
}

TEST(RainbowPairTest, WithAPlainPieceItSweepsThePartnersColour) {
  // Rainbow touched first (A) or second (B): the partner is the other cell either way.
  for (bool rainbowFirst : {true, false}) {
    AbilityScene s(Sparse({{Cell(0, 0), "@"}, {Cell(1, 0), "B"}, {Cell(5, 5), "B"}, {Cell(8, 8), "B"}}, "G"), true);
    Item::Swap_A = s.board.PieceAt(rainbowFirst ? 0 : 1, 0);
    Item::Swap_B = s.board.PieceAt(rainbowFirst ? 1 : 0, 0);
    bool done = false;
    s.ability->Ability_RainbowNormal(s.At(0), [&] { done = true; });
    s.rec.Advance(3);
    EXPECT_TRUE(done);
    EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust), (std::vector<int>{Cell(1, 0), Cell(5, 5), Cell(8, 8)}))
        << rainbowFirst;
  }
}

}  // namespace
