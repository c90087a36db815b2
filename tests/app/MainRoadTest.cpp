// The main road of a new player, headless: start-up leads a fresh store into stage 1 (the map's
// entry never runs), a clear leaves through the result window to the map, which reveals the stars,
// walks the marker on and stores the cleared count, and stage 2's button starts stage 2. The next
// launch opens on the map; --stage N goes straight into stage N and never shows the map.
#include "tests/app/GameFixture.h"

#include "board/flow/MissionManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/widgets/UILabel.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/map/StageItemLien.h"
#include "ui/map/WorldMapUI.h"
#include "ui/windows/GameResultWindow.h"

namespace {

using brillora_test::GameFixture;

class MainRoadTest : public GameFixture {};

TEST_F(MainRoadTest, AFreshPlayerClearsStageOneAndStartsStageTwoFromTheMap) {
  Launch();
  ASSERT_EQ(State(), GAMESTATE::ThreeMatch) << "a first play goes straight into the first stage";
  ASSERT_TRUE(WaitForMove());
  EXPECT_EQ(MatchManager::Instance()->m_StageIndex, 1);
  // The map's entry would have offered the due daily reward.
  EXPECT_FALSE(WindowOpen(WindowIds::daily_reward_window));

  ASSERT_TRUE(PlayToClear()) << "stage 1 never cleared";
  // The map is drawn offscreen as the stars pop and after the walk (reveal.jpg, walked.jpg).
  std::unique_ptr<host::sdl::Renderer> renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
  ASSERT_NE(renderer, nullptr);
  host::sdl::WidgetDrawer widgets(*renderer);
  Click(ShownButton(WindowIds::game_result_window, "Exit"));
  ASSERT_TRUE(Until([] { return State() == GAMESTATE::WorldMap; }, 300));
  StageItemManager& map = *StageItemManager::Instance();
  EXPECT_FALSE(GameManager::Instance()->IsTouch()) << "the timed reveal holds input";
  driver_->Advance(0.4f);
  renderer->DrawScene();
  renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../reveal.jpg");
  // The walk: the newest stage was cleared, so the marker moves on and the count is stored.
  ASSERT_TRUE(Until([&] { return map.TotalnowStage == 1; }, 600)) << "the marker never walked";
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage", -1), 1);
  EXPECT_GT(map.FindStageToStageIndex(1)->record()->StarCount, 0);
  // The heads-up shows the stars the clear brought.
  const GameData& data = GameManager::Instance()->m_GameData;
  EXPECT_EQ(WorldMapUI::Instance()->m_starLabel->text(), std::to_string(data.MyStar));
  EXPECT_EQ(data.MyStar, map.FindStageToStageIndex(1)->record()->StarCount);
  ASSERT_TRUE(Until([] { return GameManager::Instance()->IsTouch(); }, 120));
  driver_->Advance(0.5f);
  renderer->DrawScene();
  renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../walked.jpg");
  // The first entry offers the daily reward; the player takes it.
  if (WindowOpen(WindowIds::daily_reward_window)) {
    Click(WindowButton(WindowIds::daily_reward_window, "Take"));
    ASSERT_TRUE(Until([] { return !WindowOpen(WindowIds::daily_reward_window); }, 300));
  }

  StageItem* two = map.FindStageToStageIndex(2);
  ASSERT_NE(two, nullptr);
  EXPECT_FALSE(two->m_Cover->activeSelf()) << "stage 2 is open";
  Click(two->gameObject());
  ASSERT_TRUE(Until([] { return State() == GAMESTATE::ThreeMatch; }, 60));
  ASSERT_TRUE(WaitForMove());
  EXPECT_EQ(MatchManager::Instance()->m_StageIndex, 2);
  for (const host::LogMessage& line : driver_->logs())
    EXPECT_EQ(line.message.find("not clip"), std::string::npos) << line.message;
}

TEST_F(MainRoadTest, ASecondLaunchOpensOnTheMapWithItsMarkerOnTheNextStage) {
  SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
  SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
  SecurityPlayerPrefs::SetInt("CurrentStage", 5);
  Launch();
  ASSERT_EQ(State(), GAMESTATE::WorldMap);
  StageItemManager& map = *StageItemManager::Instance();
  EXPECT_EQ(map.TotalnowStage, 5);
  ASSERT_TRUE(Until([&] { return map.m_MyCharacter->activeInHierarchy(); }, 120));
  StageItem* six = map.FindStageToStageIndex(6);
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(map.m_MyCharacter->transform().parent(), &six->transform());
}

// --stage N: start-up, then stage N at once; a clear goes on to the next stage and a fail plays the
// same one again, and the map never shows.
TEST_F(MainRoadTest, AStageGivenOnTheCommandLineIsPlayedWithoutTheMap) {
  SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
  SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
  Launch(1);
  ASSERT_EQ(State(), GAMESTATE::ThreeMatch);
  ASSERT_TRUE(WaitForMove());
  EXPECT_EQ(MatchManager::Instance()->m_StageIndex, 1);

  ASSERT_TRUE(PlayToClear()) << "stage 1 never cleared";
  Click(ShownButton(WindowIds::game_result_window, "Exit"));
  ASSERT_TRUE(Until([] { return MatchManager::Instance()->m_StageIndex == 2 && Waiting(); }));
  EXPECT_EQ(State(), GAMESTATE::ThreeMatch);

  // Out of moves: the continue window, given up, then the game-over window's exit.
  MatchManager::Instance()->m_CSD.limit_Move = 0;
  MissionManager::Instance()->m_FailType = FailType::Limit_Move;
  MatchManager::Instance()->SetMatchState(MatchState::GameFail);
  ASSERT_TRUE(
      Until([] { return WindowOpen(WindowIds::game_continue_window) || WindowOpen(WindowIds::game_over_window); }));
  if (WindowOpen(WindowIds::game_continue_window)) Click(WindowButton(WindowIds::game_continue_window, "GiveUp"));
  ASSERT_TRUE(Until([] { return WindowOpen(WindowIds::game_over_window); }, 600));
  Click(WindowButton(WindowIds::game_over_window, "Exit"));
  ASSERT_TRUE(Until([] { return WindowOpen(WindowIds::mission_window) || Waiting(); }));
  ASSERT_TRUE(WaitForMove());
  EXPECT_EQ(MatchManager::Instance()->m_StageIndex, 2);
  EXPECT_GT(MatchManager::Instance()->m_CSD.limit_Move, 0) << "the stage started again with its moves";
  EXPECT_EQ(State(), GAMESTATE::ThreeMatch);
}

}  // namespace

namespace {

// A tap to skip while the last special pieces fire leaves their cascades running: the result opens
// only once they have scored, so the score it saves and rates is the one the display ends on.
TEST_F(MainRoadTest, TheResultSavesTheFinalScoreAfterATapToSkip) {
  // Frames after bonus time begins: no tap, a tap while the bonus pieces fire, a later one.
  for (const int tapAt : {-1, 260, 300}) {
    SCOPED_TRACE(tapAt);
    Launch();
    ASSERT_TRUE(WaitForMove());
    MatchManager& m = *MatchManager::Instance();
    int bonusAt = -1;
    int frame = 0;
    ASSERT_TRUE(Until(
        [&] {
          ++frame;
          if (WindowOpen(WindowIds::game_result_window)) return true;
          if (m.m_MatchState == MatchState::BonusTime && bonusAt < 0) bonusAt = frame;
          if (tapAt >= 0 && bonusAt >= 0 && frame == bonusAt + tapAt) UI_ThreeMatch::Instance()->SkipToStap();
          Board* from = nullptr;
          Board* to = nullptr;
          if (Waiting() && HintPair(m, from, to)) m.Switching(from->m_item, to->m_item);
          return false;
        },
        60 * 600));
    auto* result = WindowManager::Instance()->GetWindow<GameResultWindow>(WindowIds::game_result_window);
    ASSERT_NE(result, nullptr);
    driver_->Advance(3);
    EXPECT_EQ(result->m_nowScore, m.GameScore);
    const GameData& data = GameManager::Instance()->m_GameData;
    EXPECT_EQ(data.SSD_GetData(1).BestScore, m.GameScore);
    EXPECT_EQ(result->m_starCnt, m.GetStarCount(m.GameScore));
    TearDown();
    SetUp();
  }
}

}  // namespace
