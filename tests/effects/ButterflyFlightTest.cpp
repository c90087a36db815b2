// The butterfly's flight: it lands within a bounded time, holds its target reserved until then,
// fires what it carries there, and three flights launched together take three targets.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/pieces/ButterFlyItem.h"
#include "effects/fx/ButterflyCombineEffect.h"
#include "host/view/SpriteRenderer.h"
#include "tests/effects/AbilityScene.h"

namespace {

// Butterflies in flight: active butterfly pieces standing on no cell.
std::vector<ButterFlyItem*> Flying() {
  std::vector<ButterFlyItem*> out;
  for (ButterFlyItem* b : host::FindObjectsOfType<ButterFlyItem>())
    if (!b->m_Board || b->m_Board->m_item != b) out.push_back(b);
  return out;
}

bool Reserved(const Board* b) { return b->IsItemBrusting && b->IsPanelBrusting && b->IsDropAnim; }

TEST(ButterflyFlightTest, EveryFlightLandsWithinABoundedTimeAndHoldsItsTargetUntilThen) {
  // One piece at a time on an empty board: it is always the target.
  const int corners[] = {Cell(0, 0), Cell(8, 0), Cell(0, 8), Cell(8, 8), Cell(4, 4), Cell(5, 1)};
  std::vector<std::pair<int, std::string>> floors;
  for (int c : corners) floors.push_back({c, "."});
  AbilityScene s(Sparse(floors, "_"), true);
  int longest = 0;
  for (std::uint32_t seed = 1; seed <= 10; ++seed)
    for (int from : corners)
      for (int to : corners) {
        if (from == to) continue;
        s.board.driver.SeedRandom(seed);
        Board* target = s.At(to);
        target->GenItem(ItemType::Normal, ColorType::GREEN, false, false);
        s.rec.Restart();
        s.Run(s.ability->Co_Ability_Butterfly(s.At(from), ColorType::RED, -1));
        int f = 0;
        for (; f < 1200 && s.rec.Of(BurstRecorder::Brust).empty(); ++f) {
          ASSERT_TRUE(Reserved(target)) << seed << " " << from << " " << to << " frame " << f;
          s.rec.Step();
        }
        ASSERT_EQ(s.rec.Cells(BurstRecorder::Brust), std::vector<int>{to}) << seed << " " << from << " " << to;
        longest = std::max(longest, f);
        s.rec.Step(30);
        EXPECT_TRUE(Flying().empty());
        EXPECT_FALSE(target->m_item);
      }
  // Six seconds at 60 Hz.
  EXPECT_LT(longest, 360);
}

TEST(ButterflyFlightTest, WhatItCarriesFiresAtTheTarget) {
  const struct {
    int combine;
    std::vector<int> cells;  // burst in the first second after landing, target first
  } cases[] = {
      {1, {Cell(4, 4)}},
      {2, {Cell(4, 4), Cell(3, 4), Cell(5, 4)}},
      {3, {Cell(4, 4), Cell(4, 3), Cell(4, 5)}},
      {4, {Cell(4, 4), Cell(3, 3), Cell(5, 3), Cell(3, 5), Cell(5, 5)}},
  };
  for (const auto& c : cases) {
    // The target in the middle, four plain neighbours in line and four diagonal, nothing else.
    AbilityScene s(Sparse({{Cell(4, 4), "G"}, {Cell(3, 4), "_"}, {Cell(5, 4), "_"}, {Cell(4, 3), "_"},
                           {Cell(4, 5), "_"}, {Cell(3, 3), "_"}, {Cell(5, 3), "_"}, {Cell(3, 5), "_"},
                           {Cell(5, 5), "_"}, {Cell(0, 0), "_"}},
                          "_"),
                   true);
    s.Run(s.ability->Co_Ability_Butterfly(s.At(0), ColorType::RED, c.combine));
    int landed = -1;
    for (int f = 0; f < 600 && landed < 0; ++f) {
      s.rec.Step();
      if (!s.rec.Of(BurstRecorder::Brust).empty()) landed = s.rec.Of(BurstRecorder::Brust)[0].frame;
    }
    ASSERT_GE(landed, 0) << c.combine;
    s.rec.Advance(1);
    std::vector<int> near;
    for (int cell : s.rec.Cells(BurstRecorder::Brust))
      if (std::find(c.cells.begin(), c.cells.end(), cell) != c.cells.end() &&
          std::find(near.begin(), near.end(), cell) == near.end())
        near.push_back(cell);
    EXPECT_EQ(near, c.cells) << c.combine << "\n" << s.rec.Dump();
  }
}

TEST(ButterflyFlightTest, ACarriedBombKeepsTheTargetReservedUntilItReports) {
  // The same seed flies the same path: a plain landing shows when the bomb-carrier lands.
  auto fly = [](int combine, bool& heldThroughout) {
    AbilityScene s(Sparse({{Cell(4, 4), "G"}}, "_"), true);
    s.board.driver.SeedRandom(11);
    s.Run(s.ability->Co_Ability_Butterfly(s.At(0), ColorType::RED, combine));
    heldThroughout = true;
    while (s.rec.Of(BurstRecorder::Brust).empty() && s.rec.Now() < 600) {
      heldThroughout &= Reserved(s.At(Cell(4, 4)));
      s.rec.Step();
    }
    EXPECT_EQ(s.rec.Cells(BurstRecorder::Brust).at(0), Cell(4, 4));
    const int first = s.rec.Of(BurstRecorder::Brust)[0].frame;
    EXPECT_FALSE(Reserved(s.At(Cell(4, 4))));
    s.rec.Step(30);
    EXPECT_TRUE(Flying().empty());
    return first;
  };
  bool held = false;
  const int landed = fly(1, held);
  EXPECT_TRUE(held);
  // The bomb reports 0.3 s after it starts; the target stays reserved until then.
  EXPECT_EQ(fly(5, held), landed + 18);
  EXPECT_TRUE(held);
}

TEST(ButterflyFlightTest, AButterflyGoneFromUnderItsFlightLandsNothingAndFreesItsTarget) {
  AbilityScene s(Sparse({{Cell(4, 4), "G"}}, "_"), true);
  s.Run(s.ability->Co_Ability_Butterfly(s.At(0), ColorType::RED, -1));
  s.rec.Step(45);
  ASSERT_EQ(Flying().size(), 1u);
  Flying()[0]->Destroy();  // handed back to the pool (the stage ended under it)
  s.rec.Advance(6);
  EXPECT_FALSE(Reserved(s.At(Cell(4, 4))));
  EXPECT_TRUE(s.rec.Of(BurstRecorder::Brust).empty());
  EXPECT_TRUE(s.board.PieceAt(4, 4));
}

TEST(ButterflyFlightTest, TheMeetingShowsBothColoursAroundBThenGoesBackToThePool) {
  for (bool column : {true, false}) {
    AbilityScene s(Sparse({{Cell(4, 4), "Rf"}, {Cell(column ? 4 : 5, column ? 5 : 4), "Bf"}, {Cell(0, 0), "G"},
                          {Cell(8, 0), "G"}, {Cell(0, 8), "G"}},
                         "_"),
                   true);
    Item::Swap_A = s.board.PieceAt(4, 4);
    Item::Swap_B = s.board.PieceAt(column ? 4 : 5, column ? 5 : 4);
    const host::Vector3 b = Item::Swap_B->m_Board->GetBoardPos();
    s.ability->Ability_ButterflyButterfly(s.At(Cell(4, 4)), ColorType::RED);
    const auto meets = host::FindObjectsOfType<ButterflyCombineEffect>();
    ASSERT_EQ(meets.size(), 1u);
    const ButterflyCombineEffect* meet = meets[0];
    EXPECT_EQ(meet->index1, 0);  // red
    EXPECT_EQ(meet->index2, 3);  // blue
    const host::Vector3 first = meet->m_listSpriteAnim[0]->transform().position();
    const host::Vector3 second = meet->m_listSpriteAnim[1]->transform().position();
    const host::Vector3 off = column ? host::Vector3(0, 0.36f, 0) : host::Vector3(0.36f, 0, 0);
    EXPECT_NEAR(first.x, b.x + off.x, 1e-4) << column;
    EXPECT_NEAR(first.y, b.y + off.y, 1e-4) << column;
    EXPECT_NEAR(second.x, b.x - off.x, 1e-4) << column;
    EXPECT_NEAR(second.y, b.y - off.y, 1e-4) << column;
    s.rec.Step(71);
    EXPECT_EQ(host::FindObjectsOfType<ButterflyCombineEffect>().size(), 1u);
    EXPECT_TRUE(Flying().empty());
    s.rec.Step(1);  // 1.2 s
    EXPECT_TRUE(host::FindObjectsOfType<ButterflyCombineEffect>().empty());
    EXPECT_EQ(Flying().size(), 3u);
    EXPECT_EQ(s.effects->Count("PF_BombEffect"), 2);
  }
}

TEST(ButterflyFlightTest, ButterflyPairLaunchesThreeFromBWithTheColoursTakenAtTheStart) {
  // A (4,4) red and B (4,5) blue; three other pieces to go for.
  AbilityScene s(Sparse({{Cell(4, 4), "Rf"}, {Cell(4, 5), "Bf"}, {Cell(0, 0), "G"}, {Cell(8, 0), "G"},
                         {Cell(0, 8), "G"}},
                        "_"),
                 true);
  Item::Swap_A = s.board.PieceAt(4, 4);
  Item::Swap_B = s.board.PieceAt(4, 5);
  s.ability->Ability_ButterflyButterfly(s.At(Cell(4, 4)), ColorType::RED);
  EXPECT_EQ(s.rec.Cells(BurstRecorder::CombineBrust), (std::vector<int>{Cell(4, 4), Cell(4, 5)}));
  // A new swap names other pieces while the two meet.
  s.rec.Step(30);
  Item::Swap_A = s.board.PieceAt(8, 0);
  Item::Swap_B = s.board.PieceAt(0, 0);
  s.rec.Step(42);  // 1.2 s: the flights start, in one frame
  const std::vector<ButterFlyItem*> flying = Flying();
  ASSERT_EQ(flying.size(), 3u);
  std::multiset<ColorType> colours;
  for (const ButterFlyItem* b : flying) {
    colours.insert(b->m_Color);
    EXPECT_EQ(b->m_Board, s.At(Cell(4, 5)));
  }
  EXPECT_EQ(colours, (std::multiset<ColorType>{ColorType::RED, ColorType::RED, ColorType::BLUE}));
  // Each reserved its own target.
  for (int cell : {Cell(0, 0), Cell(8, 0), Cell(0, 8)}) EXPECT_TRUE(Reserved(s.At(cell))) << cell;
  s.rec.Advance(8);
  std::vector<int> hit = s.rec.Cells(BurstRecorder::Brust);
  std::sort(hit.begin(), hit.end());
  EXPECT_EQ(hit, (std::vector<int>{Cell(0, 0), Cell(8, 0), Cell(0, 8)}));
}

}  // namespace
