// The cake: eight counted hits fire its blast once; the blast's timeline over the board.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/layers/CakePanel.h"
#include "tests/effects/AbilityScene.h"

namespace {

std::vector<std::pair<int, std::string>> CakeAt(int a, std::vector<std::pair<int, std::string>> more = {}) {
  for (const auto& [d, q] : {std::pair{0, "qA"}, std::pair{1, "qB"}, std::pair{9, "qC"}, std::pair{10, "qD"}})
    more.push_back({a + d, q});
  return more;
}

// Hits each quarter of the cake at `a` directly, `times` rounds, resting between hits.
void HitQuarters(AbilityScene& s, int a, int hits) {
  const int quarters[] = {a, a + 1, a + 9, a + 10};
  for (int i = 0; i < hits; ++i) {
    s.At(quarters[i % 4])->PanelBrust(nullptr);
    s.rec.Advance(0.26f);
  }
}

TEST(Cake, FiresOnTheEighthCountedHitOnly) {
  AbilityScene s(Sparse(CakeAt(Cell(4, 4))));
  HitQuarters(s, Cell(4, 4), 7);
  EXPECT_EQ(s.effects->Count("PF_BombBigEffect"), 0);
  auto* a = s.At(Cell(4, 4))->GetPanel<CakePanel>();
  EXPECT_EQ(a->CakeBrustCnt, 7);
  HitQuarters(s, Cell(4, 4) + 10, 1);  // the D quarter's second hit
  EXPECT_EQ(s.effects->Count("PF_BombBigEffect"), 1);
  // A quarter spent to -1 is passed over by later bursts.
  s.At(Cell(4, 4))->PanelBrust(nullptr);
  s.rec.Advance(2);
  EXPECT_EQ(s.effects->Count("PF_BombBigEffect"), 1);
  for (int d : {0, 1, 9, 10}) {
    EXPECT_EQ(s.At(Cell(4, 4) + d)->GetPanel(PanelType::Cake_A), nullptr);
    EXPECT_FALSE(s.At(Cell(4, 4) + d)->IsCakeBoard);
  }
}

struct Timeline {
  int fired = -1;                  // the frame of the eighth hit
  std::map<int, int> hitsPerCell;  // Brust calls by the blast
  std::vector<int> ringFrames;     // the frames in which the blast hit something
};

Timeline Blast(AbilityScene& s, int a) {
  HitQuarters(s, a, 7);
  s.rec.Restart();
  s.At(a + 10)->PanelBrust(nullptr);
  Timeline t;
  t.fired = 0;
  s.rec.Advance(0.28f);
  EXPECT_NE(s.At(a)->GetPanel(PanelType::Cake_A), nullptr) << "the quarters stand until 0.3 s";
  s.rec.Advance(0.06f);
  EXPECT_EQ(s.At(a)->GetPanel(PanelType::Cake_A), nullptr);
  EXPECT_TRUE(CakePanel::CakePanelAbility);
  s.rec.Advance(1.5f);
  for (const auto& e : s.rec.Of(BurstRecorder::Brust)) {
    ++t.hitsPerCell[e.cell];
    if (t.ringFrames.empty() || t.ringFrames.back() != e.frame) t.ringFrames.push_back(e.frame);
  }
  EXPECT_FALSE(CakePanel::CakePanelAbility);
  EXPECT_FALSE(s.board.match->SpecialEffect);
  return t;
}

TEST(Cake, BlastInTheMiddleHitsEveryOtherCellOnceRingByRing) {
  AbilityScene s(Sparse(CakeAt(Cell(3, 3))));
  const Timeline t = Blast(s, Cell(3, 3));
  EXPECT_EQ(t.hitsPerCell.size(), 77u);
  for (const auto& [cell, n] : t.hitsPerCell) EXPECT_EQ(n, 1) << cell;
  ASSERT_FALSE(t.ringFrames.empty());
  // Rings 1 to 7, 0.15 s (9 frames) apart; rings beyond the board's edge hit nothing.
  for (std::size_t k = 1; k < t.ringFrames.size(); ++k) EXPECT_EQ(t.ringFrames[k] - t.ringFrames[k - 1], 9) << k;
  EXPECT_EQ(t.ringFrames.size(), 4u);  // around (3, 3)-(4, 4) the board ends after ring 4
  EXPECT_EQ(s.board.Played("bomb"), 7);
}

TEST(Cake, BlastInACornerBesideAnotherCake) {
  std::vector<std::pair<int, std::string>> cells = CakeAt(Cell(2, 0), {{Cell(4, 0), "R"}, {Cell(2, 2), "G"}});
  AbilityScene s(Sparse(CakeAt(Cell(0, 0), cells)));
  const Timeline t = Blast(s, Cell(0, 0));
  EXPECT_EQ(t.hitsPerCell.size(), 73u) << "both cakes' cells passed over";
  for (const auto& [cell, n] : t.hitsPerCell) EXPECT_EQ(n, 1) << cell;
  for (int d : {0, 1, 9, 10}) EXPECT_EQ(t.hitsPerCell.count(Cell(2, 0) + d), 0u);
  // The pieces beside the other cake burst, but their side hits on it do not count meanwhile.
  auto* other = s.At(Cell(2, 0))->GetPanel<CakePanel>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->CakeBrustCnt, 0);
  EXPECT_EQ(s.At(Cell(3, 0))->GetPanel(PanelType::Cake_B)->Defence, 3);
  EXPECT_EQ(s.At(Cell(2, 1))->GetPanel(PanelType::Cake_C)->Defence, 3);
}

}  // namespace
