// The match controller's tables and the stage set-up.

#include "board/flow/MatchManager.h"

#include <gtest/gtest.h>

#include <map>

#include "FlowScene.h"
#include "frame/GameData.h"

namespace {

// Drives the match controller through a FlowScene built fresh for each case and checks what it
// reports. A test usually writes the controller's public fields, calls one entry point such as
// SetMatchState, StageSetting or StartGame, and reads back the windows, offers and events the
// scene has recorded. Saved fails go through GameData() under a stage number, so cases that depend
// on them store them first and use the same number in m_StageIndex.
int SavedFails(int stage) { return GameData().SSD_GetData(stage).FailCount; }

// Writes a whole new record, so the stage's other saved fields go back to their defaults.
void SetSavedFails(int stage, int fails) {
  StageSaveData record;
  record.FailCount = fails;
  GameData().SSD_Save(stage, record);
}

// Fail type and fails so far in this play: the window opened and the continue offer.
TEST(MatchManagerTest, FailWindowsAndContinueOffers) {
  // Offers 0 to 2 are for running out of moves and 3 to 5 for a time bomb. The fails before this
  // one pick the step and stop at 2, so 5 earlier fails with Limit_Move still give offer 2.
  const struct {
    FailType fail;
    int before;
    FlowWindow window;
    int kind;  // -1: no offer
  } cases[] = {
      {FailType::Limit_Move, 0, FlowWindow::game_continue_window, 0},
      {FailType::Limit_Move, 1, FlowWindow::game_continue_window, 1},
      {FailType::Limit_Move, 2, FlowWindow::game_continue_window, 2},
      {FailType::Limit_Move, 5, FlowWindow::game_continue_window, 2},
      {FailType::TimeBombOver, 0, FlowWindow::game_continue_window, 3},
      {FailType::TimeBombOver, 1, FlowWindow::game_continue_window, 4},
      {FailType::TimeBombOver, 2, FlowWindow::game_continue_window, 5},
      {FailType::ShufflingOver, 0, FlowWindow::game_over_window, -1},
  };
  for (const auto& c : cases) {
    FlowScene scene;
    scene.match->m_StageIndex = 7;
    // The saved count is separate from CountineFail: one fail takes it from 3 to 4 whatever the
    // count in this play is.
    SetSavedFails(7, 3);
    scene.match->CountineFail = c.before;
    scene.mission->m_FailType = c.fail;
    scene.match->SetMatchState(MatchState::GameFail);
    ASSERT_EQ(scene.windows.size(), 1u);
    EXPECT_EQ(scene.windows[0], c.window);
    if (c.kind < 0) {
      EXPECT_TRUE(scene.offers.empty());
    } else {
      ASSERT_EQ(scene.offers.size(), 1u);
      // The offer carries the fail number with the current fail included: 5 before gives the pair
      // (2, 6).
      EXPECT_EQ(scene.offers[0], std::make_pair(c.kind, c.before + 1));
    }
    EXPECT_EQ(scene.match->CountineFail, c.before + 1);
    EXPECT_EQ(SavedFails(7), 4);
  }
  FlowScene scene;
  scene.match->m_StageIndex = 7;
  // Without a fail type the GameFail state opens no window, so the list compared after the clear
  // holds the result window alone.
  scene.mission->m_FailType = FailType::None;
  scene.match->SetMatchState(MatchState::GameFail);
  EXPECT_TRUE(scene.windows.empty());
  scene.match->SetMatchState(MatchState::GameClear);
  EXPECT_EQ(scene.windows, std::vector<FlowWindow>{FlowWindow::game_result_window});
  EXPECT_EQ(SavedFails(7), 0);
}

TEST(MatchManagerTest, EndOfPlayEventsAndStars) {
  // Both limits are inclusive: 999 is still one star and 1000 is two. A clear gives one star even
  // at score 0.
  const struct {
    int score;
    int stars;
  } cases[] = {{0, 1}, {999, 1}, {1000, 2}, {4999, 2}, {5000, 3}};
  for (const auto& c : cases) {
    FlowScene scene;
    scene.match->m_StageIndex = 3;
    scene.match->m_CSD.scoreStar2 = 1000;
    scene.match->m_CSD.scoreStar3 = 5000;
    scene.match->GameScore = c.score;
    scene.match->IsPlaytimeChk = true;
    scene.match->SetMatchState(MatchState::GameClear);
    EXPECT_EQ(scene.Event("LogEvent_Star"), c.stars) << c.score;
    EXPECT_EQ(scene.Event("LogEvent_Score"), c.score);
    EXPECT_GE(scene.Event("LogEvent_PlayTime"), 0);
  }
  FlowScene scene;
  scene.match->m_StageIndex = 3;
  scene.match->IsPlaytimeChk = true;
  // A count of 0 sends no event, so the first entry reads back as -1 while 2 and 1 are reported.
  MatchHooks::CashUseCnt = [] { return std::array<int, 3>{0, 2, 1}; };
  // The pause has to come before PlayTimeCheck: it cancels the report that IsPlaytimeChk would
  // otherwise allow.
  scene.match->OnApplicationPause(true);
  scene.mission->m_FailType = FailType::Limit_Move;
  scene.match->Analytics_GameEnd(false);
  scene.match->PlayTimeCheck();
  // 0 is a real reported value here; an event that was not sent reads as -1.
  EXPECT_EQ(scene.Event("LogEvent_Fail"), 0);
  EXPECT_EQ(scene.Event("LogEvent_PlayTime"), -1);  // paused: never reported
  EXPECT_EQ(scene.Event("LogEvent_CashItem_H"), -1);
  EXPECT_EQ(scene.Event("LogEvent_CashItem_B"), 2);
  EXPECT_EQ(scene.Event("LogEvent_CashItem_L"), 1);
}

// Saved fails against the stage's colours: what is removed, what becomes rare and how rare.
TEST(MatchManagerTest, DynamicDifficultyTable) {
  // From 4 fails the last colour in the list is the rare one, with prob = fails - 1. From 9 fails
  // one colour is also removed, but not below four: 6 become 5, 5 become 4, 4 stay. Exempt colours
  // are passed over, so with 4, 5 and 6 exempt, 9 fails remove 3 and move 2 to the end.
  const struct {
    int fails;
    int colours;
    bool exempt;  // 6 is an OrderN goal's colour, 5 a ring's, 4 a cracker's
    std::vector<int> appear;
    int prob;
  } cases[] = {
      {3, 6, false, {1, 2, 3, 4, 5, 6}, 0}, {4, 6, false, {1, 2, 3, 4, 5, 6}, 3}, {8, 5, false, {1, 2, 3, 4, 5}, 7},
      {9, 6, false, {1, 2, 3, 4, 5}, 8},    {9, 5, false, {1, 2, 3, 4}, 8},       {9, 4, false, {1, 2, 3, 4}, 8},
      {11, 6, false, {1, 2, 3, 4, 5}, 10},  {11, 4, false, {1, 2, 3, 4}, 10},     {4, 6, true, {1, 2, 4, 5, 6, 3}, 3},
      {9, 6, true, {1, 4, 5, 6, 2}, 8},
  };
  for (const auto& c : cases) {
    FlowScene scene;
    // A reference to the controller's own stage, so the edits below need no copying back.
    Stage& s = scene.match->m_CSD;
    s = PlainStage();
    // Colours count from 1: slot 0 switches on colour 1.
    for (int i = 0; i < 6; ++i) s.appearColor[i] = i < c.colours;
    if (c.exempt) {
      s.missionInfo = {{MissionType::OrderN, MissionKind::Orange, 5}};
      // For rings and crackers the second number is the colour, not hit points.
      s.panels[0].listinfo.push_back({PanelType::Ring, 5, 0, std::nullopt});
      s.panels[1].listinfo.push_back({PanelType::Cracker, 4, 0, std::nullopt});
    }
    scene.match->m_StageIndex = 40;
    SetSavedFails(40, c.fails);
    scene.match->StageSetting(s);
    scene.match->CrazyLevelSetting();
    std::vector<int> appear;
    for (ColorType col : scene.match->m_AppearColor) appear.push_back(static_cast<int>(col));
    EXPECT_EQ(appear, c.appear) << c.fails << " fails, " << c.colours << " colours" << (c.exempt ? ", exempt" : "");
    EXPECT_EQ(scene.match->m_CrazyColorProb, c.prob) << c.fails;
  }
}

TEST(MatchManagerTest, ColourDraws) {
  FlowScene scene;
  // A fixed seed keeps the counts below the same from run to run.
  scene.driver.SeedRandom(5);
  auto draw = [&](int n) {
    std::map<int, int> seen;
    for (int i = 0; i < n; ++i) ++seen[static_cast<int>(scene.match->GetRandomColor())];
    return seen;
  };
  scene.match->m_AppearColor = {ColorType::RED, ColorType::BLUE, ColorType::GREEN};
  scene.match->m_CrazyColorProb = 10;  // from 11 fails the rare colour is never drawn
  EXPECT_EQ(draw(300).count(static_cast<int>(ColorType::GREEN)), 0u);
  scene.match->m_CrazyColorProb = 3;  // 4 fails: left out of 30 % of the draws
  const int rare = draw(6000)[static_cast<int>(ColorType::GREEN)];
  // The rare colour is the last in the list. It takes part in 70 % of the draws and then has one
  // chance in three: 6000 * 0.7 / 3 = 1400, give or take 120.
  EXPECT_NEAR(rare, 6000 * 0.7 / 3, 120);
  // The probability is still 3 here, so a lone colour must not be skipped as the rare one.
  scene.match->m_AppearColor = {ColorType::PURPLE};  // one colour stays drawable
  EXPECT_EQ(draw(50), (std::map<int, int>{{static_cast<int>(ColorType::PURPLE), 50}}));
  scene.match->m_AppearColor.clear();
  EXPECT_EQ(scene.match->GetRandomColor(), ColorType::None);
}

TEST(MatchManagerTest, GetBoardBounds) {
  FlowScene scene;
  ASSERT_EQ(scene.match->m_ListBoard.size(), 81u);
  EXPECT_EQ(scene.match->GetBoard(8, 8), scene.match->m_ListBoard[80]);
  EXPECT_EQ(scene.match->GetBoard(3, 1), scene.match->m_ListBoard[12]);
  // Each axis needs its own check. In the flat list x + 9 * y, (9, 0) would be index 9, a real
  // cell of the next row.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {9, 0}, {0, 9}}) EXPECT_EQ(scene.match->GetBoard(x, y), nullptr);
}

TEST(MatchManagerTest, AStageThatDoesNotLoadLeavesToTheMap) {
  FlowScene scene;
  int map = 0;
  MatchHooks::GoToWorldMap = [&] { ++map; };
  scene.match->StartGame(998);
  EXPECT_EQ(map, 1);
  EXPECT_TRUE(scene.driver.HasLog("StartGame: stage 998 did not load"));
  // The failed load stops before the field is switched on or the mission window opens.
  EXPECT_FALSE(scene.field->activeSelf());
  EXPECT_TRUE(scene.windows.empty());
}

TEST(MatchManagerTest, StartMusicAndReplay) {
  FlowScene scene;
  std::vector<std::string> music;
  MatchHooks::PlayBGM = [&](std::string_view name) { music.emplace_back(name); };
  int n = 0;
  MatchHooks::NowPlayStage = [&] { return n; };
  // The loop counts with the same n the hook returns, so each start sees the next value. The three
  // tracks repeat, and 3 plays the first again.
  for (n = 0; n < 4; ++n) scene.match->StartGame(1);
  EXPECT_EQ(music, (std::vector<std::string>{"play_bgm1", "play_bgm2", "play_bgm3", "play_bgm1"}));
  EXPECT_EQ(scene.windows.back(), FlowWindow::mission_window);
  EXPECT_EQ(scene.match->m_MatchState, MatchState::PrepareGame);
  // Spoils the loaded stage and the fail count so that the replay has something to restore.
  scene.match->m_CSD.limit_Move = 3;
  scene.match->CountineFail = 2;
  scene.match->StartGame();  // replay reloads the record
  EXPECT_EQ(scene.match->m_CSD.limit_Move, 25);
  EXPECT_EQ(scene.match->CountineFail, 0);
}

// After set-up no line is ready, a move exists, and the board is placed on screen.
TEST(MatchManagerTest, SetUpLeavesNoReadyLine) {
  for (int seed = 1; seed <= 5; ++seed) {
    FlowScene scene;
    scene.driver.SeedRandom(seed);
    Stage s = PlainStage();
    s.appearColor = {true, true, true, false, false, false};  // three colours: lines are likely
    scene.Start(s);
    for (Board* b : scene.match->m_ListBoard) {
      ASSERT_TRUE(b->m_item);
      // The search returns partners without the cell itself, so an empty list means the cell is in
      // no line.
      EXPECT_TRUE(b->FindMatchesAround(2).empty()) << seed << ": " << b->X << "," << b->Y;
    }
    EXPECT_FALSE(scene.match->ShufflingCheck());
  }
}

// A ring's cell starts without a piece; the set-up still gives its source another colour than the
// ring's, even one the record fixes, so no ring pulls a piece before the first move.
TEST(MatchManagerTest, SetUpLeavesNoRingAPieceToPull) {
  for (int seed = 1; seed <= 5; ++seed) {
    FlowScene scene;
    scene.driver.SeedRandom(seed);
    Stage s = PlainStage();
    s.panels[40].listinfo.push_back({PanelType::Ring, 1, 0, std::nullopt});
    s.items[40] = ItemType::None;
    s.colors[40] = ColorType::None;
    s.colors[31] = ColorType::RED;  // the ring's source, above it
    scene.Start(s);
    scene.driver.Step(60);
    EXPECT_EQ(scene.match->GameScore, 0) << seed;
    EXPECT_EQ(Board::ListRingPanel.size(), 1u) << seed;
    ASSERT_TRUE(scene.match->GetBoard(4, 3)->m_item);
    EXPECT_NE(scene.match->GetBoard(4, 3)->m_item->m_Color, ColorType::RED) << seed;
  }
}

TEST(MatchManagerTest, BoardPlaceAndEmptyRows) {
  FlowScene scene;
  Stage s = PlainStage();
  for (int i = 0; i < 81; ++i) {
    const int x = i % 9, y = i / 9;
    // Rows 2 to 8 have holes at both ends but still hold cells, so only rows 0 and 1 count as
    // empty.
    if (x == 0 || x == 8 || y < 2) s.panels[i].listinfo = {{PanelType::Default_Empty, -1, 0, std::nullopt}};
  }
  s.items.fill(ItemType::Normal);
  scene.match->StartGame(s);
  EXPECT_EQ(scene.match->TopEmptyCnt, 2);
  EXPECT_EQ(scene.match->BottomEmptyCnt, 0);
  const host::Vector3 at = scene.field->transform().position();
  EXPECT_FLOAT_EQ(at.x, -2.88f);
  // Each empty row at the top moves the field by 0.36: 2 * 0.36 + 2.88 = 3.6.
  EXPECT_FLOAT_EQ(at.y, 2 * 0.36f + 2.88f);
}

// Keeps the order of the list, so comparisons check the walking order too. No entry may be null.
std::vector<int> Indexes(const std::vector<Board*>& cells) {
  std::vector<int> out;
  for (Board* b : cells) out.push_back(b->X + b->Y * 9);
  return out;
}

// Where gravity is walked from and where the arrows show: a plain board falling down, and one whose
// column 2 leaves through a warp at its bottom into the top of column 6.
TEST(MatchManagerTest, DropStartsAndHeads) {
  std::vector<int> topRow, bottomRow;
  for (int x = 0; x < 9; ++x) {
    topRow.push_back(x);
    bottomRow.push_back(72 + x);
  }
  {
    FlowScene scene;
    Stage s = PlainStage();
    scene.match->StartGame(s);
    EXPECT_EQ(Indexes(scene.match->m_ListDropHead), topRow);
    EXPECT_EQ(Indexes(scene.match->m_ListDropStart), bottomRow);
  }
  FlowScene scene;
  Stage s = PlainStage();
  // The shared value 1 ties the entry at cell 74 to the exit at cell 6.
  s.panels[2 + 8 * 9].listinfo.push_back({PanelType::Warp_In, -1, 1, std::nullopt});
  s.panels[6].listinfo.push_back({PanelType::Warp_Out, -1, 1, std::nullopt});
  scene.match->StartGame(s);
  EXPECT_EQ(Indexes(scene.match->m_ListDropHead), topRow);
  // Cell 74 is no start, because its pieces go on through the warp and come to rest in column 6.
  // Column 2 therefore leads to 78, which takes 74's place in the list and is not repeated for
  // column 6. The heads stay nine.
  EXPECT_EQ(Indexes(scene.match->m_ListDropStart), (std::vector<int>{72, 73, 78, 75, 76, 77, 79, 80}));
  // Cyclic drop directions end.
  std::vector<Board*> ends = scene.match->FindListDropBoards(scene.match->GetBoard(4, 4));
  EXPECT_FALSE(ends.empty());
}

}  // namespace

namespace {

// A dead layout of fixed colours is recoloured before play; giving up there never loses the stage.
TEST(MatchManagerTest, SetUpShufflesADeadBoardAndNeverLosesIt) {
  // With -1 no try is allowed, so a possible move is not checked for that case, only that play is
  // still prepared and no fail is set.
  for (int tries : {999, -1}) {
    FlowScene scene;
    Stage s = PlainStage();
    for (int i = 0; i < 81; ++i) {
      const int x = i % 9, y = i / 9;
      // Neighbouring rows share no colour and each row alternates two, so swapping two neighbours
      // brings at most two alike together.
      s.colors[i] = static_cast<ColorType>(y % 2 == 0 ? 1 + x % 2 : 3 + x % 2);  // 1 2 1 2 over 3 4 3 4
    }
    scene.match->MaxShuffleTryCount = tries;
    scene.match->StartGame(s);
    scene.driver.Step(2);
    EXPECT_EQ(scene.match->m_MatchState, MatchState::PrepareGame) << tries;
    EXPECT_EQ(scene.mission->m_FailType, FailType::None) << tries;
    if (tries > 0) {
      EXPECT_FALSE(scene.match->ShufflingCheck());
    }
  }
}

}  // namespace
