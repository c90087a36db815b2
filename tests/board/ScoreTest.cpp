// Scores past the 32-bit range, through the board's own score calls: combo bursts and the bonus time's
// payout of moves left.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "FlowScene.h"

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// Three plain pieces of the top row burst with their combo score, as a match bursts them; nothing
// falls into the top row of a stage without spawns, so no cascade adds to it.
TEST(ScoreTest, ComboBurstsAddUpPastTheIntRange) {
  const struct {
    std::int64_t start;
    int combo;
  } cases[] = {
      {0, 1},
      {kIntMax - 5, 2},
      {0, 50'000'000},  // a piece's score held at the int range, three of them past it
      {3 * kIntMax, std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) {
    FlowScene scene;
    Stage s = PlainStage(20);
    s.defaultSpawnLine.fill(false);
    scene.Start(s);
    ASSERT_TRUE(scene.SettleToWait());
    scene.Paint(FlowScene::Background());
    std::int64_t expected = c.start;
    for (int x = 0; x < 3; ++x) {
      const std::int64_t each = std::int64_t{scene.match->GetBoard(x, 0)->m_item->DestoryScore} * c.combo;
      expected += std::min(each, kIntMax);
    }
    scene.match->GameScore = c.start;
    scene.match->ComboCnt = c.combo;
    for (int x = 0; x < 3; ++x) scene.match->GetBoard(x, 0)->Brust(false, 0, true, true);
    scene.driver.Step(60);
    ASSERT_TRUE(scene.SettleToWait()) << c.combo;
    EXPECT_EQ(scene.match->GameScore, expected) << c.start << " " << c.combo;
  }
}

// The goal met with moves left and a tap at once: one move is turned into a bonus piece, the rest are
// paid at 370 to 389 points each.
TEST(ScoreTest, MovesLeftArePaidPastTheIntRange) {
  for (const int moves : {999, 6'000'000, std::numeric_limits<int>::max()}) {
    FlowScene scene;
    scene.Start(PlainStage(20));
    ASSERT_TRUE(scene.SettleToWait());
    const std::int64_t start = scene.match->GameScore;
    scene.match->m_CSD.limit_Move = moves;
    scene.mission->List_MsInfo_PC[0].count = 0;
    scene.match->IsTapToSkip = true;
    scene.match->SetStep(StepType::Mission);
    for (int i = 0; i < 60 * 20 && scene.match->m_MatchState != MatchState::GameClear; ++i) scene.driver.Step();
    ASSERT_EQ(scene.match->m_MatchState, MatchState::GameClear) << moves;
    const std::int64_t paid = scene.match->GameScore - start;
    EXPECT_GE(paid, std::int64_t{moves - 1} * 370) << moves;
    EXPECT_LE(paid, std::int64_t{moves - 1} * 389) << moves;
  }
}

}  // namespace
