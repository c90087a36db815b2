// The match flow on the real board: matching patterns, swaps, the step pipeline, shuffle and hints,
// bonus time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FlowScene.h"
#include "board/flow/MatchingStep.h"
#include "host/core/Time.h"

namespace {

// A plain stage started and at rest, painted with the background.
void Settle(FlowScene& scene) {
  Stage s = PlainStage(20);
  scene.Start(s);
  ASSERT_TRUE(scene.SettleToWait());
  scene.Paint(FlowScene::Background());
}

class MatchFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage = PlainStage(20);
    scene.Start(stage);
    ASSERT_TRUE(scene.SettleToWait());
    scene.Paint(FlowScene::Background());
  }
  Board* Cell(int x, int y) { return scene.match->GetBoard(x, y); }
  MatchingStep* Matching() { return static_cast<MatchingStep*>(scene.match->GetStep(StepType::Matching)); }
  // Swaps two pieces as a drag does and counts the frames until the swap is over.
  int SwapFrames(Board* a, Board* b) {
    scene.match->Switching(a->m_item, b->m_item);
    int frames = 0;
    while (scene.match->isSwitching && frames < 100) {
      scene.driver.Step();
      ++frames;
    }
    return frames;
  }

  FlowScene scene;
  Stage stage;
};

// Shape (colour 6 over a board without lines), the cell whose change is checked, and what it makes.
TEST(MatchFlowTableTest, MatchingTable) {
  struct Case {
    const char* name;
    std::array<const char*, 9> picture;
    int x, y;  // checked cell
    bool butterfly;
    ItemType made;
    int mx, my;  // where the special piece is ordered
  };
  const char* e = ".........";
  const Case cases[] = {
      {"row of five", {e, e, e, e, "..66666..", e, e, e, e}, 4, 4, false, ItemType::Rainbow, 4, 4},
      {"L", {e, e, "..666....", "..6......", "..6......", e, e, e, e}, 2, 2, false, ItemType::Bomb, 2, 2},
      {"T", {e, e, "..666....", "...6.....", "...6.....", e, e, e, e}, 3, 2, false, ItemType::Line_C, 3, 2},
      {"plus", {e, e, "...6.....", "..666....", "...6.....", e, e, e, e}, 3, 3, false, ItemType::Line_C, 3, 3},
      {"vertical four",
       {e, e, "...6.....", "...6.....", "...6.....", "...6.....", e, e, e},
       3,
       3,
       false,
       ItemType::Line_X,
       3,
       3},
      {"horizontal four", {e, e, e, "..6666...", e, e, e, e, e}, 3, 3, false, ItemType::Line_Y, 3, 3},
      {"square, butterfly on", {e, e, e, "...66....", "...66....", e, e, e, e}, 3, 3, true, ItemType::Butterfly, 3, 3},
      {"three", {e, e, e, "..666....", e, e, e, e, e}, 3, 3, false, ItemType::None, 3, 3},
  };
  for (const Case& c : cases) {
    FlowScene fresh;
    Settle(fresh);
    fresh.Paint(c.picture);
    MatchHooks::IsUseButterFly = [&c] { return c.butterfly; };
    Board* checked = fresh.match->GetBoard(c.x, c.y);
    checked->IsMatchingCheck = true;
    auto* step = static_cast<MatchingStep*>(fresh.match->GetStep(StepType::Matching));
    step->CheckMatchCondition(fresh.match->m_ListBoard);
    EXPECT_TRUE(MatchingStep::MatchBrust) << c.name;
    EXPECT_EQ(fresh.match->GetBoard(c.mx, c.my)->m_NextItemType, c.made) << c.name;
    int bursting = 0;
    for (Board* b : fresh.match->m_ListBoard) bursting += b->IsItemBrusting ? 1 : 0;
    EXPECT_GE(bursting, 3) << c.name;
    MatchingStep::MatchBrust = false;
  }
}

TEST_F(MatchFlowTest, SquareWithoutTheButterflyRuleNeverMatches) {
  scene.Paint({".........", ".........", ".........", "...66....", "...66....", ".........", ".........", ".........",
               "........."});
  MatchHooks::IsUseButterFly = [] { return false; };
  Cell(3, 3)->IsMatchingCheck = true;
  Matching()->CheckMatchCondition(scene.match->m_ListBoard);
  EXPECT_FALSE(MatchingStep::MatchBrust);
  EXPECT_FALSE(Cell(3, 3)->IsItemBrusting);
  EXPECT_FALSE(Cell(3, 3)->IsMatchingCheck);  // checked once, not again until something changes it
}

// Searches with no flag raised since the last one leave the scan out; each way of raising a flag
// is seen by the very next search.
TEST(MatchFlow, AFlagRaisedAfterQuietSearchesIsSearchedAtOnce) {
  struct Raise {
    const char* how;
    std::function<void(Board&, const CheckFlag&)> raise;
  };
  const Raise raises[] = {
      {"set", [](Board& b, const CheckFlag&) { b.IsMatchingCheck = true; }},
      {"copied from a flag raised before", [](Board& b, const CheckFlag& held) { b.IsMatchingCheck = held; }},
  };
  for (const Raise& r : raises) {
    SCOPED_TRACE(r.how);
    FlowScene fresh;
    Settle(fresh);
    fresh.Paint({".........", ".........", ".........", "..666....", ".........", ".........", ".........",
                 ".........", "........."});
    CheckFlag held;
    held = true;
    auto* step = static_cast<MatchingStep*>(fresh.match->GetStep(StepType::Matching));
    for (int i = 0; i < 3; ++i) step->CheckMatchCondition(fresh.match->m_ListBoard);
    EXPECT_FALSE(MatchingStep::MatchBrust);
    r.raise(*fresh.match->GetBoard(3, 3), held);
    step->CheckMatchCondition(fresh.match->m_ListBoard);
    EXPECT_TRUE(MatchingStep::MatchBrust);
    EXPECT_TRUE(fresh.match->GetBoard(3, 3)->IsItemBrusting);
    MatchingStep::MatchBrust = false;
  }
}

// A checked piece that may not take the new piece hands it to the first other collected piece that can.
TEST_F(MatchFlowTest, SpecialPieceFallsBackToTheFirstCollectedCell) {
  scene.Paint({".........", ".........", "...6.....", "...6.....", "...6.....", "...6.....", ".........", ".........",
               "........."});
  Cell(3, 3)->m_item->HaveNextItem = true;
  Cell(3, 3)->IsMatchingCheck = true;
  Matching()->CheckMatchCondition(scene.match->m_ListBoard);
  EXPECT_EQ(Cell(3, 3)->m_NextItemType, ItemType::None);
  EXPECT_EQ(Cell(3, 2)->m_NextItemType, ItemType::Line_X);  // list: the cell, then upwards, then down
}

TEST_F(MatchFlowTest, TwoLinesInOneFrameCountOneCombo) {
  scene.Paint({".........", "666......", ".........", ".........", ".........", ".........", "......666", ".........",
               "........."});
  Cell(1, 1)->IsMatchingCheck = true;
  Cell(7, 6)->IsMatchingCheck = true;
  scene.match->SetStep(StepType::Matching);
  scene.driver.Step();
  EXPECT_TRUE(Cell(1, 1)->IsItemBrusting);
  EXPECT_TRUE(Cell(7, 6)->IsItemBrusting);
  EXPECT_EQ(scene.match->ComboCnt, 2);
  EXPECT_EQ(std::count(scene.sounds.begin(), scene.sounds.end(), "combo1"), 1);
}

TEST_F(MatchFlowTest, ASpecialPieceIsMadeWhereItWasOrdered) {
  scene.Paint({".........", ".........", ".........", ".........", "..66666..", ".........", ".........", ".........",
               "........."});
  Cell(4, 4)->IsMatchingCheck = true;
  scene.match->SetStep(StepType::Matching);
  scene.driver.Step();
  // Five display copies gather on the cell while the pieces wait out 0.5 s.
  EXPECT_EQ(host::FindObjectsOfType<Item>().size(), 81u + 5u);
  ASSERT_TRUE(scene.SettleToWait());
  ASSERT_TRUE(Cell(4, 4)->m_item);
  EXPECT_EQ(Cell(4, 4)->m_item->m_ItemType, ItemType::Rainbow);
  // The gathering's display copies are back in the pool: every active piece is on a cell.
  int onCells = 0;
  for (Board* b : scene.match->m_ListBoard) onCells += b->m_item ? 1 : 0;
  EXPECT_EQ(host::FindObjectsOfType<Item>().size(), static_cast<std::size_t>(onCells));
}

// Background row 0 is 1 2 3 ...: swapping the first two makes no line.
TEST_F(MatchFlowTest, ASwapWithoutMatchGoesBackWithNoMoveSpent) {
  int ticks = 0;
  MatchManager::SwitchingApply.Add([&] { ++ticks; });
  Item* a = Cell(0, 0)->m_item;
  Item* b = Cell(1, 0)->m_item;
  std::vector<StepType> trace;
  scene.match->m_StepTrace = &trace;
  EXPECT_EQ(SwapFrames(Cell(0, 0), Cell(1, 0)), 18);  // 8 frames there, 10 back
  EXPECT_EQ(Cell(0, 0)->m_item, a);
  EXPECT_EQ(Cell(1, 0)->m_item, b);
  EXPECT_EQ(a->m_Board, Cell(0, 0));
  EXPECT_EQ(scene.match->m_CSD.limit_Move, 20);
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(scene.sounds.back(), "popup");
}

// A line made on either cell is enough; the move is spent in its order and the turn starts.
TEST(MatchFlowTableTest, ASwapThatMatchesSpendsOneMove) {
  for (bool onMovedCell : {true, false}) {
    FlowScene fresh;
    Settle(fresh);
    // Moving (4,4) right: the 6 coming from (5,4) completes 6 6 _ at 2..4 (the piece that moved in), or
    // the piece leaving (4,4) completes a column at (5,4).
    if (onMovedCell)
      fresh.Paint({".........", ".........", ".........", ".........", "..66.6...", ".........", ".........",
                   ".........", "........."});
    else
      fresh.Paint({".........", ".........", "....14...", ".....6...", "....61...", ".....6...", ".........",
                   ".........", "........."});
    std::vector<std::string> calls;
    MatchHooks::MoveLimitSetting = [&](int) { calls.push_back("moves"); };
    MatchManager::SwitchingApply.Add([&] { calls.push_back("SwitchingApply"); });
    MatchHooks::IsTutorial = [] { return true; };
    MatchHooks::TutorialSwitchingApply = [&](Item*, Item*) { calls.push_back("tutorial"); };
    std::vector<StepType> trace;
    fresh.match->m_StepTrace = &trace;
    Board* a = fresh.match->GetBoard(4, 4);
    Board* b = fresh.match->GetBoard(5, 4);
    Item* ia = a->m_item;
    fresh.match->Switching(a->m_item, b->m_item);
    int frames = 0;
    while (fresh.match->isSwitching && frames < 100) {
      fresh.driver.Step();
      ++frames;
    }
    EXPECT_EQ(frames, 8) << onMovedCell;
    EXPECT_EQ(ia->m_Board, b) << onMovedCell;
    EXPECT_EQ(fresh.match->m_CSD.limit_Move, 19) << onMovedCell;
    EXPECT_EQ(calls, (std::vector<std::string>{"moves", "SwitchingApply", "tutorial"})) << onMovedCell;
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace[0], StepType::Matching);
  }
}

TEST_F(MatchFlowTest, ASecondSwapDuringTheFirstIsIgnored) {
  scene.match->Switching(Cell(0, 0)->m_item, Cell(1, 0)->m_item);
  Item* c = Cell(5, 5)->m_item;
  scene.match->Switching(c, Cell(6, 5)->m_item);
  scene.driver.Step(30);
  EXPECT_EQ(Cell(5, 5)->m_item, c);
  EXPECT_EQ(c->transform().localScale().x, 1.f);
}

// After a swap every step of the turn runs once; the cascades that follow run Matching, TimeBomb,
// Mission only.
TEST_F(MatchFlowTest, StepTraceOfASwapAndOfItsCascades) {
  scene.Paint({".........", ".........", ".........", ".........", "..66.6...", ".........", ".........", ".........",
               "........."});
  std::vector<StepType> trace;
  scene.match->m_StepTrace = &trace;
  scene.match->Switching(Cell(4, 4)->m_item, Cell(5, 4)->m_item);
  ASSERT_TRUE(scene.SettleToWait());
  const std::vector<StepType> turn = {StepType::Matching,     StepType::TimeBomb,  StepType::IceCream,
                                      StepType::ConveyerBelt, StepType::Chameleon, StepType::MagicColor,
                                      StepType::BearJump,     StepType::BearSpawn, StepType::Mission};
  ASSERT_GE(trace.size(), turn.size() + 1);
  EXPECT_TRUE(std::equal(turn.begin(), turn.end(), trace.begin()));
  EXPECT_EQ(trace.back(), StepType::Wait);
  for (std::size_t i = turn.size(); i < trace.size(); ++i) {
    const StepType t = trace[i];
    EXPECT_TRUE(t == StepType::Matching || t == StepType::TimeBomb || t == StepType::Mission || t == StepType::Wait)
        << i << " " << StepTypeName(t);
    if (t == StepType::TimeBomb) {
      EXPECT_EQ(trace[i + 1], StepType::Mission) << i;
    }
  }
}

// Rows 1 2 1 2 ... over 3 4 3 4 ...: no swap makes a line.
TEST_F(MatchFlowTest, ADeadBoardIsShuffledAndPlayGoesOn) {
  const char* odd = "121212121";
  const char* even = "343434343";
  scene.Paint({odd, even, odd, even, odd, even, odd, even, odd});
  ASSERT_TRUE(scene.match->ShufflingCheck());
  std::vector<StepType> trace;
  scene.match->m_StepTrace = &trace;
  std::vector<std::string> texts;
  MatchHooks::ShufflingText = [&] { texts.push_back("shuffle"); };
  scene.match->SetStep(StepType::Wait);
  EXPECT_EQ(trace, (std::vector<StepType>{StepType::Wait, StepType::Shuffling}));
  EXPECT_EQ(scene.match->m_MatchState, MatchState::Shuffling);
  EXPECT_EQ(texts.size(), 1u);
  scene.driver.Step(58);
  EXPECT_EQ(scene.match->m_MatchState, MatchState::Shuffling);
  scene.driver.Step(4);  // about one second: scale out, recolour, scale in
  EXPECT_EQ(scene.match->m_MatchState, MatchState::Playing);
  ASSERT_TRUE(scene.SettleToWait());
  EXPECT_FALSE(scene.match->ShufflingCheck());
  EXPECT_EQ(Cell(0, 0)->m_item->transform().localScale().x, 1.f);
}

TEST_F(MatchFlowTest, HintAfterThreeSecondsArrowsEveryEight) {
  int arrows = 0;
  MatchHooks::GravityPlay = [&](Board*) { ++arrows; };
  scene.match->SetStep(StepType::Wait);
  EXPECT_FALSE(scene.match->m_HintOffer);
  scene.driver.Step(179);
  EXPECT_FALSE(scene.match->m_HintOffer);
  scene.driver.Step(2);
  EXPECT_TRUE(scene.match->m_HintOffer);
  ASSERT_GE(scene.match->List_HintItem.size(), 3u);
  scene.driver.Step(477 - 181);
  EXPECT_EQ(arrows, 0);
  scene.driver.Step(6);  // a little over 8 s
  EXPECT_EQ(arrows, 9);  // the nine drop heads of a plain board: its top row
  // The hint ends once a swap leaves the Wait step.
  scene.match->Switching(Cell(2, 8)->m_item, Cell(3, 8)->m_item);
  scene.driver.Step(10);
  EXPECT_NE(scene.match->m_StepType, StepType::Wait);
  EXPECT_FALSE(scene.match->m_HintOffer);
  EXPECT_TRUE(scene.match->List_HintItem.empty());
}

TEST_F(MatchFlowTest, ComboTextAfterFourMatchingFrames) {
  std::vector<std::pair<int, int>> achievements;
  MatchHooks::AchievementCompare = [&](int id, int value) { achievements.push_back({id, value}); };
  for (int i = 0; i < 4; ++i) scene.match->ComboPlus(true);
  scene.match->ComboText();
  EXPECT_EQ(achievements, (std::vector<std::pair<int, int>>{{3, 5}}));
  EXPECT_EQ(scene.match->ComboCnt, 1);
}

// Bonus time on a clock: goals met with moves left.
class BonusTimeTest : public MatchFlowTest {
 protected:
  // Meets the goal and ends the turn; the frame count from here.
  void Clear(int moves) {
    scene.match->m_CSD.limit_Move = moves;
    scene.mission->List_MsInfo_PC[0].count = 0;
    MatchHooks::BonusTimeBanner = [this] { banner = frame; };
    MatchHooks::MoveLimitSetting = [this](int n) { shown.push_back(n); };
    MatchHooks::OpenWindow = [this](FlowWindow w) { opened.push_back({w, frame}); };
    scene.match->SetStep(StepType::Mission);
  }
  int CountBonusPieces() {
    int n = 0;
    for (Board* b : scene.match->m_ListBoard)
      if (b->m_item && (b->m_item->m_ItemType == ItemType::BonusBomb || b->m_item->m_ItemType == ItemType::BonusCross))
        ++n;
    return n;
  }
  void Run(int frames) {
    for (int i = 0; i < frames && scene.match->m_MatchState != MatchState::GameClear; ++i) {
      ++frame;
      scene.driver.Step();
      if (skipAt >= 0 && frame == skipAt) scene.match->IsTapToSkip = true;
      maxBonus = std::max(maxBonus, CountBonusPieces());
    }
  }
  int frame = 0;
  int banner = -1;
  int skipAt = -1;
  int maxBonus = 0;
  std::vector<int> shown;
  std::vector<std::pair<FlowWindow, int>> opened;
};

TEST_F(BonusTimeTest, NoMovesLeft) {
  Clear(0);
  EXPECT_EQ(scene.match->m_MatchState, MatchState::BonusTime);
  Run(60 * 10);
  EXPECT_EQ(banner, -1);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].first, FlowWindow::game_end_window);
  EXPECT_EQ(opened[0].second, 120);  // 2 s, nothing to fire
  EXPECT_EQ(opened[1].first, FlowWindow::game_result_window);
  EXPECT_EQ(opened[1].second, 120 + 150);
  EXPECT_EQ(scene.match->m_MatchState, MatchState::GameClear);
}

TEST_F(BonusTimeTest, FiveMovesWithoutATap) {
  Clear(5);
  Run(60 * 30);
  EXPECT_EQ(banner, 48);
  EXPECT_EQ(shown, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(maxBonus, 5);
  EXPECT_EQ(CountBonusPieces(), 0);  // every special piece fired
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().first, FlowWindow::game_result_window);
  EXPECT_EQ(scene.match->m_MatchState, MatchState::GameClear);
  for (Board* b : scene.match->m_ListBoard) EXPECT_TRUE(b->m_item) << b->X << "," << b->Y;
}

// A tap in the wait after the second conversion: the third is still made, the other two moves are
// paid, nothing is fired.
TEST_F(BonusTimeTest, ATapAfterTheSecondConversion) {
  Clear(5);
  const int score = scene.match->GameScore;
  skipAt = 96 + 7;  // conversions at 1.6 s and 1.7 s
  Run(60 * 10);
  EXPECT_EQ(shown, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(CountBonusPieces(), 3);
  const int paid = scene.match->GameScore - score;
  EXPECT_GE(paid, 2 * 310 + 120);
  EXPECT_LE(paid, 2 * 329 + 120);
  EXPECT_EQ(scene.match->m_MatchState, MatchState::GameClear);
}

// No plain piece and no refill: the special pieces fire, the conversion stops and the moves are paid.
TEST_F(BonusTimeTest, NoPlainPieceLeft) {
  scene.match->m_CSD.defaultSpawnLine.fill(false);
  for (Board* b : scene.match->m_ListBoard) b->GenItem(ItemType::Line_X, ColorType::RED, false, false);
  const int score = scene.match->GameScore;
  Clear(5);
  Run(60 * 30);
  EXPECT_EQ(scene.match->m_MatchState, MatchState::GameClear);
  EXPECT_TRUE(shown.empty());  // nothing converted
  EXPECT_GE(scene.match->GameScore - score, 5 * 310 + 300);
}

std::vector<ItemType> Kinds(FlowScene& scene) {
  std::vector<ItemType> out;
  for (Board* b : scene.match->m_ListBoard)
    if (b->m_item && b->m_item->m_ItemType != ItemType::Normal) out.push_back(b->m_item->m_ItemType);
  return out;
}

// A continue of kind 2: a bomb, then a rainbow, each flying in from the screen centre in 0.8 s.
TEST_F(MatchFlowTest, ContinuePiecesFlyInOneAfterTheOther) {
  bool done = false;
  scene.match->Continue_BonusItem(2, [&] { done = true; });
  std::vector<int> changes;
  std::size_t seen = 0;
  for (int f = 1; f <= 200 && !done; ++f) {
    scene.driver.Step();
    if (Kinds(scene).size() != seen) {
      seen = Kinds(scene).size();
      changes.push_back(f);
      if (seen == 1) {
        EXPECT_EQ(Kinds(scene)[0], ItemType::Bomb);  // the bomb first
      }
    }
  }
  std::vector<ItemType> kinds = Kinds(scene);
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<ItemType>{ItemType::Bomb, ItemType::Rainbow}));
  ASSERT_EQ(changes.size(), 2u);
  // 0.8 s each (48 frames), give or take the frames a tween takes to start and to be seen ending.
  EXPECT_NEAR(changes[0], 49, 2);
  EXPECT_NEAR(changes[1] - changes[0], 49, 2);
  EXPECT_TRUE(done);
}

TEST_F(MatchFlowTest, AdRewardPieces) {
  const ItemType made[] = {ItemType::Line_X, ItemType::Line_Y, ItemType::Line_C, ItemType::Bomb, ItemType::Rainbow};
  for (int item = 0; item <= 5; ++item) {
    for (Board* b : scene.match->m_ListBoard) b->GenItem(ItemType::Normal, ColorType::RED, false, false);
    scene.Paint(FlowScene::Background());
    scene.match->AdReward_Item(item);
    scene.driver.Step(50);
    const std::vector<ItemType> kinds = Kinds(scene);
    if (item < 5) {
      EXPECT_EQ(kinds, std::vector<ItemType>{made[item]}) << item;
    } else {
      EXPECT_TRUE(kinds.empty());
    }
  }
  // Without a plain piece nothing happens.
  for (Board* b : scene.match->m_ListBoard) b->GenItem(ItemType::Donut, ColorType::None, false, false);
  scene.match->AdReward_Item(4);
  for (Board* b : scene.match->m_ListBoard) EXPECT_FALSE(b->IsItemBrusting);
}

}  // namespace
