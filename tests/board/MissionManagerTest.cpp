#include "board/flow/MissionManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "FlowScene.h"
#include "host/core/Time.h"

namespace {

// What the second number means depends on the layer: hit points for bread or wafer, a colour for
// crackers, and -1 on holes and jam. The last field stays empty.
PanelData Layer(PanelType type, int defence, int value = 0) { return PanelData{type, defence, value, std::nullopt}; }

// Counts the layout gives a goal, per goal kind and the layer entries of the stage.
TEST(MissionManagerTest, GoalCountsComeFromTheLayout) {
  FlowScene scene;
  Stage s = PlainStage();
  s.isOrderSMission = true;
  s.isWaferMission = true;
  s.isIceCreamMission = true;
  // Each 99 has to be replaced by the layout's own count; one left over would show that the layout
  // was not read.
  s.missionInfo = {{MissionType::OrderN, MissionKind::Bread, 99},
                   {MissionType::OrderN, MissionKind::Cracker, 99},
                   {MissionType::OrderS, MissionKind::TimeBomb, 99},
                   {MissionType::Wafer, MissionKind::Wafer, 99},
                   {MissionType::IceCream, MissionKind::IceCream, 99}};
  s.panels[10].listinfo.push_back(Layer(PanelType::Bread_Block, 3));
  s.panels[11].listinfo.push_back(Layer(PanelType::Bread_Block, 2));
  // Adding up the numbers of the two crackers would give 6, but they are colours, so the goal is
  // 2.
  s.panels[12].listinfo.push_back(Layer(PanelType::Cracker, 4));
  s.panels[13].listinfo.push_back(Layer(PanelType::Cracker, 2));
  s.panels[14].listinfo.push_back(Layer(PanelType::Wafer_floor, 2));
  s.panels[15].listinfo.push_back(Layer(PanelType::IceCream_Block, 1));
  // Bombs are pieces, so they are counted from the items and not from the panel layers.
  s.items[20] = s.items[21] = ItemType::TimeBomb;
  scene.mission->MissionSetting(s);
  const auto& goals = scene.mission->List_MsInfo_PC;
  ASSERT_EQ(goals.size(), 4u);   // the goals in play are the first four
  EXPECT_EQ(goals[0].count, 5);  // bread: the hit points of both blocks
  EXPECT_EQ(goals[1].count, 2);  // crackers count once each
  EXPECT_EQ(goals[2].count, 2);  // time bombs placed in the layout
  EXPECT_EQ(goals[3].count, 2);  // wafer hit points
  EXPECT_EQ(scene.mission->List_MsInfo_UI.size(), 4u);
  EXPECT_EQ(s.missionInfo[4].count, 1);  // the fifth goal's count is still taken, it is just not in play
}

TEST(MissionManagerTest, AbsurdHitPointsMakeAGoalOutOfReachNotNegative) {
  FlowScene scene;
  Stage s = PlainStage();
  s.isIceCreamMission = true;
  s.missionInfo = {{MissionType::OrderN, MissionKind::Bread, 0}, {MissionType::IceCream, MissionKind::IceCream, 0}};
  // The sum with the next block would pass the largest int and turn negative, so it has to stop at
  // the maximum.
  s.panels[10].listinfo.push_back(Layer(PanelType::Bread_Block, std::numeric_limits<int>::max()));
  s.panels[11].listinfo.push_back(Layer(PanelType::Bread_Block, 2));
  s.panels[12].listinfo.push_back(Layer(PanelType::IceCream_Block, 3));
  scene.mission->MissionSetting(s);
  EXPECT_EQ(scene.mission->GetMissionLeftCnt(MissionType::OrderN, MissionKind::Bread), std::numeric_limits<int>::max());
  // Ice cream spreading from a block of absurd hit points grows its goal by them.
  scene.mission->MissionPlusCount(MissionType::IceCream, MissionKind::IceCream, std::numeric_limits<int>::max());
  EXPECT_EQ(scene.mission->GetMissionLeftCnt(MissionType::IceCream, MissionKind::IceCream),
            std::numeric_limits<int>::max());
}

TEST(MissionManagerTest, StelesWithoutAGoalGetOneInFront) {
  FlowScene scene;
  Stage s = PlainStage();
  // A stele covers several cells, and each names its anchor in the value. Only the cell whose
  // value is its own index counts, so six layers make three steles.
  for (int anchor : {3, 30, 60}) {
    s.panels[anchor].listinfo.push_back(Layer(PanelType::Stele, 1, anchor));
    s.panels[anchor + 1].listinfo.push_back(Layer(PanelType::Stele, 1, anchor));  // covered, not an anchor
  }
  scene.mission->MissionSetting(s);
  const auto& goals = scene.mission->List_MsInfo_PC;
  // The plain stage brings its own red goal, which moves to second place.
  ASSERT_EQ(goals.size(), 2u);
  EXPECT_EQ(goals[0].type, MissionType::Stele);
  EXPECT_EQ(goals[0].count, 3);
  EXPECT_EQ(goals[1].kind, MissionKind::Red);
}

// A report counts only when the stage opens its goal type; the goal is found by kind.
TEST(MissionManagerTest, TypeGates) {
  // Pointers to members let one loop switch the flag that belongs to each goal type.
  const struct {
    MissionType type;
    bool Stage::*gate;
  } cases[] = {{MissionType::OrderN, &Stage::isOrderNMission}, {MissionType::OrderS, &Stage::isOrderSMission},
               {MissionType::Wafer, &Stage::isWaferMission},   {MissionType::Food, &Stage::isFoodMission},
               {MissionType::Bear, &Stage::isBearMission},     {MissionType::IceCream, &Stage::isIceCreamMission},
               {MissionType::Jam, &Stage::isJamMission}};
  for (const auto& c : cases) {
    for (bool open : {false, true}) {
      FlowScene scene;
      Stage s = PlainStage();
      // Closed first, so that the flag set on the next line alone decides whether the report
      // counts.
      s.isOrderNMission = false;
      s.*c.gate = open;
      s.missionInfo = {{c.type, MissionKind::Bear, 3}};
      // Wafer and ice-cream goals take their count from the layout.
      s.panels[5].listinfo.push_back(Layer(PanelType::Wafer_floor, 3));
      // Three hit points in each layer give the same 3 as the listed count, so one expectation
      // fits every type.
      s.panels[6].listinfo.push_back(Layer(PanelType::IceCream_Block, 3));
      scene.mission->MissionSetting(s);
      scene.mission->MissionApply(nullptr, c.type, MissionKind::Bear);
      EXPECT_EQ(scene.mission->GetMissionLeftCnt(c.type, MissionKind::Bear), open ? 2 : 3) << static_cast<int>(c.type);
    }
  }
  FlowScene scene;
  Stage s = PlainStage();
  // With no stele in the layout the listed count of 2 stands, and one report takes it to 1.
  s.missionInfo = {{MissionType::Stele, MissionKind::Stele, 2}};
  scene.mission->MissionSetting(s);
  scene.mission->MissionApply(nullptr, MissionType::Stele, MissionKind::Stele);  // no gate
  EXPECT_EQ(scene.mission->GetMissionLeftCnt(MissionType::Stele, MissionKind::Stele), 1);
}

TEST(MissionManagerTest, ShownCountsDropWhenTheFlightLands) {
  FlowScene scene;
  std::vector<std::function<void()>> flights;
  std::vector<int> sequences;
  // The hook keeps the landing callbacks instead of running them, so the test chooses when each
  // flight ends.
  MatchHooks::GetMissionItemAnim = [&](host::GameObject*, int, MissionKind, int seq, bool, int,
                                       std::function<void()> land) {
    sequences.push_back(seq);
    flights.push_back(std::move(land));
  };
  Stage s = PlainStage();
  s.isJamMission = true;
  s.missionInfo = {{MissionType::OrderN, MissionKind::Red, 9}, {MissionType::Jam, MissionKind::Jam, 4}};
  scene.mission->MissionSetting(s);
  for (int i = 0; i < 7; ++i) scene.mission->MissionApply(nullptr, MissionType::OrderN, MissionKind::Red);
  EXPECT_EQ(scene.mission->List_MsInfo_PC[0].count, 2);
  // Seven reports leave 9 - 7 = 2 for the rules at once, but the shown count waits; two landings
  // then take it from 9 to 7.
  EXPECT_EQ(scene.mission->List_MsInfo_UI[0].count, 9);
  flights[0]();
  flights[1]();
  EXPECT_EQ(scene.mission->List_MsInfo_UI[0].count, 7);
  // The sequence number runs from 0 to 5 and starts again, so the seventh flight gets 0.
  EXPECT_EQ(sequences, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
  // Jam is shown at once, without a flight.
  scene.mission->MissionApply(nullptr, MissionType::Jam, MissionKind::Jam);
  EXPECT_EQ(flights.size(), 7u);
  EXPECT_EQ(scene.mission->List_MsInfo_UI[1].count, 3);
  // Reports beyond the goal are ignored.
  for (int i = 0; i < 5; ++i) scene.mission->MissionApply(nullptr, MissionType::OrderN, MissionKind::Red);
  EXPECT_EQ(scene.mission->List_MsInfo_PC[0].count, 0);
}

TEST(MissionManagerTest, MovesWarnOnceAtFiveAndNeverGoBelowZero) {
  FlowScene scene;
  int warnings = 0;
  std::vector<int> shown;
  MatchHooks::MoveWarning = [&] { ++warnings; };
  MatchHooks::MoveLimitSetting = [&](int n) { shown.push_back(n); };
  Stage s = PlainStage(7);
  scene.mission->MissionSetting(s);
  // Two calls more than there are moves. The last two change nothing and are not shown again, and
  // the leading 7 in the list comes from MissionSetting.
  for (int i = 0; i < 9; ++i) scene.mission->MoveLimitApply();
  EXPECT_EQ(s.limit_Move, 0);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(shown, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(MissionManagerTest, ClearAndFailDecisions) {
  FlowScene scene;
  Stage s = PlainStage(1);
  scene.mission->MissionSetting(s);
  EXPECT_FALSE(scene.mission->CheckMissionClear());
  EXPECT_FALSE(scene.mission->CheckMissionFail());
  s.limit_Move = 0;
  EXPECT_TRUE(scene.mission->CheckMissionFail());
  EXPECT_EQ(scene.mission->m_FailType, FailType::Limit_Move);
  // The moves are still at 0, so both causes hold and the time bomb takes precedence.
  scene.mission->IsTimeBombOver = true;
  EXPECT_TRUE(scene.mission->CheckMissionFail());
  EXPECT_EQ(scene.mission->m_FailType, FailType::TimeBombOver);
  scene.mission->List_MsInfo_PC[0].count = 0;
  // Clearing looks only at the goals in play: it is true although both fail causes still hold and
  // the shown count has not changed.
  EXPECT_TRUE(scene.mission->CheckMissionClear());
}

TEST(MissionManagerTest, TimeBombFailAnimationTakesOnePointEightSeconds) {
  FlowScene scene;
  int effects = 0;
  MatchHooks::BombEffect = [&](host::Vector3) { ++effects; };
  // Adding 10 keeps the two effects apart in one counter: 11 means one of each.
  MatchHooks::BigBrustEffect = [&](host::Vector3) { effects += 10; };
  auto* bomb = host::GameObject::Create("bomb")->AddComponent<TimeBombItem>();
  Stage s = PlainStage();
  scene.mission->MissionSetting(s);
  scene.mission->IsTimeBombOver = true;
  scene.mission->TimeBombOver = bomb;
  int done = -1;
  scene.mission->MissionFailAnimation([&] { done = host::Time::frameCount(); });
  const int start = host::Time::frameCount();
  EXPECT_EQ(effects, 1);
  // The explosion is due after 0.8 s, which is 48 frames, so after 47 only the first effect may
  // have been shown.
  scene.driver.Step(47);
  EXPECT_EQ(effects, 1);
  scene.driver.Step(1);  // 0.8 s
  EXPECT_EQ(effects, 11);
  EXPECT_EQ(scene.sounds.back(), "timebomb_explode");
  scene.driver.Advance(1.1f);
  // 48 frames up to the explosion and 60 after it make 108. The callback stores its own frame, so
  // advancing a little too far does no harm.
  EXPECT_EQ(done - start, 108);  // 1.8 s at 60 frames a second
}

// Continue offers: moves added one per 0.15 s, time bombs reset or raised, then play again.
TEST(MissionManagerTest, ContinueBonusTable) {
  const struct {
    GameContinueType type;
    int movesBefore;
    int movesAfter;
    int bombsAfter[3];  // of bombs at 1, 4 and 6
  } cases[] = {
      {GameContinueType::MovePlus, 0, 5, {5, 5, 6}},
      {GameContinueType::MovePlus_Item2, 2, 7, {5, 5, 6}},
      {GameContinueType::Bomb_MovePlus, 7, 7, {6, 9, 11}},
      {GameContinueType::Bomb_MovePlus_Item1, 2, 5, {6, 9, 11}},
  };
  for (const auto& c : cases) {
    FlowScene scene;
    Stage s = PlainStage(c.movesBefore);
    scene.match->m_CSD = s;
    scene.mission->MissionSetting(scene.match->m_CSD);
    scene.match->m_MatchState = MatchState::GameFail;
    TimeBombItem* bombs[3];
    const int values[3] = {1, 4, 6};
    for (int i = 0; i < 3; ++i) {
      bombs[i] = host::GameObject::Create("bomb")->AddComponent<TimeBombItem>();
      bombs[i]->m_Value = values[i];
      bombs[i]->m_ItemType = ItemType::TimeBomb;
      scene.match->m_ListBoard[i]->SetItem(bombs[i]);
    }
    scene.mission->IsTimeBombOver = true;
    std::vector<StepType> trace;
    scene.match->m_StepTrace = &trace;
    scene.mission->ContinueBonus(c.type);
    scene.driver.Advance(1.0f);
    EXPECT_EQ(scene.match->m_CSD.limit_Move, c.movesAfter) << static_cast<int>(c.type);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bombs[i]->m_Value, c.bombsAfter[i]) << static_cast<int>(c.type) << " " << i;
    EXPECT_FALSE(scene.mission->IsTimeBombOver);
    ASSERT_FALSE(trace.empty()) << static_cast<int>(c.type);
    EXPECT_EQ(trace[0], StepType::Matching);  // play again
    for (int i = 0; i < 3; ++i) scene.match->m_ListBoard[i]->SetItem(nullptr);
  }
}

TEST(MissionManagerTest, AddedMovesComeOnePerStep) {
  FlowScene scene;
  Stage s = PlainStage(0);
  scene.mission->MissionSetting(s);
  bool ended = false;
  scene.mission->MoveAddCnt(MissionManager::MoveAddType::None, 3, [&] { ended = true; });
  EXPECT_EQ(s.limit_Move, 1);  // the first in the same frame
  // Just past one 0.15 s step, so exactly one more move has been added.
  scene.driver.Advance(0.16f);
  EXPECT_EQ(s.limit_Move, 2);
  scene.driver.Advance(0.5f);
  EXPECT_EQ(s.limit_Move, 3);
  // The callback runs only once the moves are in, so play can go on from there.
  EXPECT_TRUE(ended);
}

}  // namespace

namespace {

// Cells that can take jam: not a hole, no jam yet, and every layer lets a piece stand (or goes away)
// and takes part in goals (or goes away).
TEST(MissionManagerTest, JamGoalCountsTheCellsThatCanTakeJam) {
  FlowScene scene;
  Stage s = PlainStage();
  s.isJamMission = true;
  s.missionInfo = {{MissionType::Jam, MissionKind::Jam, 50}};
  s.panels[0].listinfo = {Layer(PanelType::Default_Empty, -1)};
  s.panels[1].listinfo.push_back(Layer(PanelType::Jam, -1));
  s.panels[2].listinfo.push_back(Layer(PanelType::Fixed_Block, 1));
  s.panels[3].listinfo.clear();
  s.panels[4].listinfo.push_back(Layer(PanelType::Bread_Block, 2));
  scene.mission->MissionSetting(s);
  // Four of the 81 cells are left out, the hole and the cell that already has jam among them: 81 -
  // 4 = 77.
  EXPECT_EQ(scene.mission->Jam_RemainCnt, 77);
  // The number of free cells is kept apart and does not replace the listed goal of 50.
  EXPECT_EQ(scene.mission->List_MsInfo_PC[0].count, 50);
}

}  // namespace
