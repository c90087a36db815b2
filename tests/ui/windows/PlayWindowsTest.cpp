// The windows of a stage and of the map wait for their buttons: the goals window starts play once
// when it has left, the continue window's give-up leads to the game-over window, the result and
// pause windows leave the stage through their close actions, the daily reward marks the day.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WindowScene.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "host/clients/AdClient.h"
#include "host/clients/Analytics.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "tests/services/InstantAds.h"
#include "ui/map/BankIcon.h"
#include "ui/map/CollecteIcon.h"
#include "ui/map/StageItem.h"
#include "ui/map/StageItemManager.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/windows/DailyRewardWindow.h"
#include "ui/windows/GameContinueWindow.h"
#include "ui/windows/GameResultWindow.h"
#include "ui/windows/MissionWindow.h"
#include "ui/windows/PauseWindow.h"
#include "ui/windows/ResultStarAni.h"
#include "ui/windows/ShopWindow.h"

namespace {

struct Play : brillora_test::WindowScene {
  Play() {
    WindowTemplates::Register();
    TableDataManager::Instance()->Load_LocalizingTable();
    InState(GAMESTATE::ThreeMatch);
    match->m_MatchState = MatchState::PrepareGame;
    MatchHooks::GoToWorldMap = [this] { ++toMap; };
  }
  host::GameObject* Button(WindowIds id, const char* path) {
    return manager->GetWindow(id)->transform().Find(path)->gameObject();
  }
  int toMap = 0;
};

Stage TwoGoals() {
  Stage stage;
  stage.missionInfo = {MissionInfo{}, MissionInfo{}};
  stage.missionInfo[0].kind = MissionKind::Bear;
  stage.missionInfo[0].count = 7;
  stage.missionInfo[1].count = 12;
  return stage;
}

TEST(PlayWindowsTest, TheGoalsWindowStartsPlayOnceWhenItHasLeft) {
  struct Case {
    const char* name;
    const char* close;  // "timer", "tap" or "back"
  };
  for (const Case& c : std::vector<Case>{{"by itself after 3 s", "timer"}, {"on a tap", "tap"}, {"on the back key", "back"}}) {
    SCOPED_TRACE(c.name);
    Play s;
    MatchHooks::OpenWindow(FlowWindow::mission_window);
    MatchHooks::MissioninfoSetting(TwoGoals());
    auto* w = s.manager->GetWindow<MissionWindow>(WindowIds::mission_window);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->m_mission[0]->gameObject()->activeSelf());
    EXPECT_TRUE(w->m_mission[1]->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_mission[2]->gameObject()->activeSelf());
    EXPECT_EQ(w->m_mission[1]->GetComponentInChildren<host::UILabel>()->text(), "12");
    s.ui.driver.Advance(2.5f);
    EXPECT_EQ(s.match->m_MatchState, MatchState::PrepareGame);  // waits
    const std::string how = c.close;
    if (how == "tap") s.ui.driver.Click(s.Button(WindowIds::mission_window, "Body/Tap"));
    if (how == "back") s.Back();
    s.ui.driver.Advance(how == "timer" ? 0.8f : 0.3f);
    EXPECT_FALSE(s.manager->IsActive(WindowIds::mission_window));
    EXPECT_EQ(s.match->m_MatchState, MatchState::Playing);
    // A stray end event of the clip after the close starts nothing again.
    s.match->m_MatchState = MatchState::PrepareGame;
    w->Mission_Pop();
    EXPECT_EQ(s.match->m_MatchState, MatchState::PrepareGame);
  }
}

TEST(PlayWindowsTest, GivingUpGoesThroughTheGameOverWindowToTheMap) {
  Play s;
  MatchHooks::OpenWindow(FlowWindow::game_continue_window);
  MatchHooks::ContinueSetUI(4, 2);
  auto* w = s.manager->GetWindow<GameContinueWindow>(WindowIds::game_continue_window);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->m_continueType, 4);
  EXPECT_EQ(w->m_infoTxt->text(), TableDataManager::Instance()->GetLocalizeText(47));
  s.ui.driver.Advance(10);
  EXPECT_TRUE(s.manager->IsActive(WindowIds::game_continue_window));  // nothing declines by itself
  s.Back();
  EXPECT_FALSE(s.manager->IsActive(WindowIds::game_continue_window));
  ASSERT_TRUE(s.manager->IsActive(WindowIds::game_over_window));
  EXPECT_EQ(s.toMap, 0);
  s.ui.driver.Click(s.Button(WindowIds::game_over_window, "Body/Exit"));
  EXPECT_FALSE(s.manager->IsActive(WindowIds::game_over_window));
  EXPECT_EQ(s.toMap, 1);
}

TEST(PlayWindowsTest, TheResultSavesTheClearAndItsNextButtonLeavesOnce) {
  Play s;
  s.match->m_StageIndex = 5;
  s.match->m_CSD.scoreStar2 = 100;
  s.match->m_CSD.scoreStar3 = 200;
  s.match->GameScore = 150;
  MatchHooks::OpenWindow(FlowWindow::game_result_window);
  auto* w = s.manager->GetWindow<GameResultWindow>(WindowIds::game_result_window);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->m_starCnt, 2);
  EXPECT_EQ(s.game->m_GameData.SSD_GetData(5).BestStartCnt, 2);
  EXPECT_EQ(s.game->m_GameData.SSD_GetData(5).BestScore, 150);
  EXPECT_EQ(w->m_myScore->text(), TableDataManager::Instance()->GetLocalizeText(57) + "150");
  StageItem::isNextPlayButtonClick = false;
  EXPECT_FALSE(s.Button(WindowIds::game_result_window, "Body/Next")->activeSelf()) << "not before the stars";
  s.ui.driver.Advance(3);
  s.ui.driver.Click(s.Button(WindowIds::game_result_window, "Body/Next"));
  w->nextlevelclick();  // a second press: nothing more
  EXPECT_TRUE(StageItem::isNextPlayButtonClick);
  EXPECT_TRUE(UI_WorldMap::isNextLevel);
  UI_WorldMap::isNextLevel = false;
  EXPECT_FALSE(s.manager->IsActive(WindowIds::game_result_window));
  EXPECT_EQ(s.toMap, 1);

  // Stars from the score: the first threshold is never read.
  struct Stars {
    long long score, star2, star3;
    int want;
  };
  for (const Stars& c : std::vector<Stars>{{0, 100, 200, 1}, {100, 100, 200, 2}, {200, 100, 200, 3}, {250, 300, 200, 2}})
    EXPECT_EQ(GameResultWindow::StarCount(c.score, c.star2, c.star3), c.want) << c.score;
}

// The reveal at 60 frames a second: stamp k comes 0.4 s after the one before, the first 0.8 s after
// the window shows; each stamp's star sound plays 0.3 s into it; the gold counts up once all are
// out, and the buttons come 0.3 s after the last star's burst.
TEST(PlayWindowsTest, TheStarsAreRevealedOnAClockedTimeline) {
  for (int stars : {1, 3}) {
    SCOPED_TRACE(stars);
    Play s;
    TableDataManager::Instance()->Load_BuyGold();
    s.match->m_StageIndex = 7;
    s.match->m_CSD.scoreStar2 = 100;
    s.match->m_CSD.scoreStar3 = 200;
    s.match->GameScore = stars == 3 ? 500 : 10;
    s.game->m_GameData.MyGold = 1000;
    MatchHooks::OpenWindow(FlowWindow::game_result_window);
    auto* w = s.manager->GetWindow<GameResultWindow>(WindowIds::game_result_window);
    ASSERT_TRUE(w);
    const int earned = w->m_totalRewardGold;
    ASSERT_GT(earned, 0);
    EXPECT_EQ(w->m_nowGold->text(), "1000") << "the gold before this clear";
    std::vector<int> stampAt(3, -1), soundAt(3, -1), burstAt(3, -1);
    int buttonsAt = -1;
    s.sounds.clear();
    for (int f = 1; f <= 240; ++f) {
      s.ui.driver.Step();
      for (int k = 0; k < 3; ++k) {
        if (stampAt[static_cast<std::size_t>(k)] < 0 && w->m_resultStamps[static_cast<std::size_t>(k)]->activeSelf())
          stampAt[static_cast<std::size_t>(k)] = f;
        const std::string clip = "star" + std::to_string(k + 1);
        if (soundAt[static_cast<std::size_t>(k)] < 0 && std::find(s.sounds.begin(), s.sounds.end(), clip) != s.sounds.end())
          soundAt[static_cast<std::size_t>(k)] = f;
        if (burstAt[static_cast<std::size_t>(k)] < 0 &&
            w->m_effectStar[static_cast<std::size_t>(k)]->gameObject()->activeSelf())
          burstAt[static_cast<std::size_t>(k)] = f;
      }
      if (buttonsAt < 0 && w->m_nextLevel->activeSelf()) buttonsAt = f;
    }
    for (int k = 0; k < 3; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (k >= stars) {
        EXPECT_EQ(stampAt[i], -1) << "stamp " << k;
        EXPECT_EQ(soundAt[i], -1) << "sound " << k;
        EXPECT_EQ(burstAt[i], -1) << "burst " << k;
        continue;
      }
      EXPECT_NEAR(stampAt[i], 48 + 24 * k, 1) << "stamp " << k;
      EXPECT_NEAR(soundAt[i], stampAt[i] + 18, 1) << "sound " << k;
      EXPECT_EQ(burstAt[i], soundAt[i]) << "the burst comes with the sound";
    }
    EXPECT_NEAR(buttonsAt, soundAt[static_cast<std::size_t>(stars - 1)] + 18, 1);
    EXPECT_EQ(w->m_nowGold->text(), std::to_string(1000 + earned));
    EXPECT_EQ(w->m_rewardGold->text(), "+" + std::to_string(earned));
    EXPECT_TRUE(w->m_restart->activeSelf());
  }
}

TEST(PlayWindowsTest, TheClearPaysGoldForNewStarsAndTheBankOnAFirstClear) {
  struct Case {
    const char* name;
    int bestBefore, clears, bankBefore;
    long long score;  // stars at 100 and 200
    int gold, bank, stars;
  };
  const std::vector<Case> cases = {
      {"first clear, two stars", 0, 1, 0, 150, 20 + 30, 30 + 120, 2},
      {"first clear, three stars, bank near full", 0, 1, 2900, 250, 20 + 30 + 50, 3000, 3},
      {"later clear raises one star to three", 1, 4, 500, 250, 30 + 50, 500, 2},
      {"replay of a three-star stage", 3, 5, 500, 250, 0, 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play s;
    TableDataManager::Instance()->Load_BuyGold();
    GameData& data = s.game->m_GameData;
    data.MyGold = 1000;
    data.MyBank = c.bankBefore;
    data.MyStar = 10;
    StageSaveData record;
    record.BestStartCnt = c.bestBefore;
    record.TotalClearCnt = c.clears;
    data.SSD_Save(7, record);
    s.match->m_StageIndex = 7;
    s.match->m_CSD.scoreStar2 = 100;
    s.match->m_CSD.scoreStar3 = 200;
    s.match->GameScore = static_cast<int>(c.score);
    MatchHooks::OpenWindow(FlowWindow::game_result_window);
    EXPECT_EQ(data.MyGold, 1000 + c.gold);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), 1000 + c.gold);
    EXPECT_EQ(data.MyBank, c.bank);
    EXPECT_EQ(data.MyStar, 10 + c.stars);
    EXPECT_EQ(data.MyCollectStar, c.stars);
  }
}

// The banner once bonus time is over: the music stops at once, a sound now and one 0.6 s later;
// no words (it is not the bonus-time banner), and the back key leaves it up.
TEST(PlayWindowsTest, TheGameEndBannerStopsTheMusicAndPlaysItsTwoSounds) {
  Play s;
  std::vector<float> stops;
  MatchHooks::StopBGM = [&stops](float fade) { stops.push_back(fade); };
  MatchHooks::OpenWindow(FlowWindow::game_end_window);
  ASSERT_TRUE(s.manager->IsActive(WindowIds::game_end_window));
  EXPECT_EQ(stops, (std::vector<float>{0.1f}));
  const auto played = [&s](const char* clip) { return std::count(s.sounds.begin(), s.sounds.end(), clip); };
  EXPECT_EQ(played("gameEndSound"), 1);
  s.ui.driver.Advance(0.5f);
  EXPECT_EQ(played("gameEndSound_01"), 0);
  s.ui.driver.Advance(0.15f);
  EXPECT_EQ(played("gameEndSound_01"), 1);
  EXPECT_TRUE(s.manager->GetWindow(WindowIds::game_end_window)->gameObject()->GetComponentsInChildren<host::UILabel>().empty());
  s.Back();
  EXPECT_TRUE(s.manager->IsActive(WindowIds::game_end_window));
  MatchHooks::CloseWindow(FlowWindow::game_end_window);
  s.ui.driver.Advance(1);
  EXPECT_FALSE(s.manager->IsActive(WindowIds::game_end_window));
}

TEST(PlayWindowsTest, PauseReplayStartsTheStageAgainWithItsGoalsWindowOpen) {
  Play s;
  s.match->m_StageIndex = 1;
  s.match->m_StepType = StepType::Wait;
  s.match->m_MatchState = MatchState::Playing;
  s.Back();
  ASSERT_TRUE(s.manager->IsActive(WindowIds::pause_window));
  s.ui.driver.Click(s.Button(WindowIds::pause_window, "Body/Replay"));
  EXPECT_FALSE(s.manager->IsActive(WindowIds::pause_window));
  // The stage start opened the goals window at once; it stays until it has had its time.
  EXPECT_TRUE(s.manager->IsActive(WindowIds::mission_window));
  EXPECT_EQ(s.toMap, 0);
  s.ui.driver.Advance(4);
  EXPECT_FALSE(s.manager->IsActive(WindowIds::mission_window));
  EXPECT_EQ(s.match->m_MatchState, MatchState::Playing);
}

TEST(PlayWindowsTest, PauseResumesOrLeavesAndTheDailyRewardMarksTheDay) {
  Play s;
  s.match->m_StepType = StepType::Wait;
  s.Back();
  ASSERT_TRUE(s.manager->IsActive(WindowIds::pause_window));
  s.ui.driver.Click(s.Button(WindowIds::pause_window, "Body/Resume"));
  EXPECT_FALSE(s.manager->IsActive(WindowIds::pause_window));
  EXPECT_EQ(s.toMap, 0);
  s.Back();
  s.ui.driver.Click(s.Button(WindowIds::pause_window, "Body/Quit"));
  EXPECT_EQ(s.toMap, 1);

  TimeManager::GetOrCreate();
  // The day is recorded as its reward is granted, at the opening.
  s.manager->Open(WindowIds::daily_reward_window);
  EXPECT_NE(SecurityPlayerPrefs::GetString("dailyreward"), "");
  s.ui.driver.Click(s.Button(WindowIds::daily_reward_window, "Body/Take"));
  s.ui.driver.Advance(0.5);
  EXPECT_FALSE(s.manager->IsActive(WindowIds::daily_reward_window));
}

}  // namespace

namespace {

// The pause replay counts a fail only with 5 moves or fewer left, and the stage it starts plays.
TEST(PlayWindowsTest, PauseReplayCountsAFailAtFiveMovesLeftNotSix) {
  for (int left : {6, 5}) {
    SCOPED_TRACE(left);
    Play s;
    s.match->m_StageIndex = 4;
    s.match->m_StepType = StepType::Wait;
    s.match->m_MatchState = MatchState::Playing;
    s.match->m_CSD.limit_Move = left;
    const int before = s.game->m_GameData.SSD_GetData(4).FailCount;
    s.Back();
    s.ui.driver.Click(s.Button(WindowIds::pause_window, "Body/Replay"));
    EXPECT_EQ(s.game->m_GameData.SSD_GetData(4).FailCount, before + (left <= 5 ? 1 : 0));
    s.ui.driver.Advance(4);
    EXPECT_EQ(s.match->m_MatchState, MatchState::Playing);
  }
}

TEST(PlayWindowsTest, PauseSwitchesTurnSoundsAndMusicOffAndOn) {
  Play s;
  SecurityPlayerPrefs::SetInt("isEffect", 1);
  SecurityPlayerPrefs::SetInt("isBGM", 1);
  s.game->m_GameData.Effect_Snd = true;
  s.game->m_GameData.Bg_Snd = true;
  s.match->m_StepType = StepType::Wait;
  s.match->m_MatchState = MatchState::Playing;
  s.Back();
  auto* w = s.manager->GetWindow<PauseWindow>(WindowIds::pause_window);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->m_effectOn->activeSelf());
  EXPECT_FALSE(w->m_effectOff->activeSelf());
  for (bool want : {false, true}) {
    s.ui.driver.Click(s.Button(WindowIds::pause_window, "Body/Effect"));
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("isEffect", -1), want ? 1 : 0);
    EXPECT_EQ(s.game->m_GameData.Effect_Snd, want);
    EXPECT_EQ(w->m_effectOn->activeSelf(), want);
    EXPECT_EQ(w->m_effectOff->activeSelf(), !want);
    s.ui.driver.Click(s.Button(WindowIds::pause_window, "Body/Music"));
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("isBGM", -1), want ? 1 : 0);
    EXPECT_EQ(s.game->m_GameData.Bg_Snd, want);
    EXPECT_EQ(w->m_bgSoundOn->activeSelf(), want);
  }
}

// The game-over and pause windows ask for an interstitial from the eleventh reached stage (index
// 10) on, never before; the game-over window closes once it has reported its end.
TEST(PlayWindowsTest, LeavingAPlayAsksForAnInterstitialFromIndexTen) {
  for (int reached : {9, 10}) {
    SCOPED_TRACE(reached);
    Play s;
    host::GameObject::Create("ads")->AddComponent<AdManager>();
    int asked = 0;  // no provider: each request ends at once
    const auto token = AdManager::SubscribeShowInterstitialEndCall([&asked] { ++asked; });
    StageItemManager* map = host::GameObject::Create("map")->AddComponent<StageItemManager>();
    map->TotalnowStage = reached;
    MatchHooks::OpenWindow(FlowWindow::game_over_window);
    s.ui.driver.Click(s.Button(WindowIds::game_over_window, "Body/Exit"));
    EXPECT_FALSE(s.manager->IsActive(WindowIds::game_over_window));
    EXPECT_EQ(asked, reached >= 10 ? 1 : 0);
    s.match->m_StepType = StepType::Wait;
    s.match->m_MatchState = MatchState::Playing;
    s.Back();
    s.ui.driver.Click(s.Button(WindowIds::pause_window, "Body/Quit"));
    EXPECT_EQ(asked, reached >= 10 ? 2 : 0);
    AdManager::Unsubscribe(token);
  }
}

}  // namespace

namespace {

TEST(PlayWindowsTest, FiveGoalsShowTheFirstFour) {
  Play s;
  Stage stage;
  for (int i = 0; i < 5; ++i) {
    MissionInfo goal;
    goal.kind = static_cast<MissionKind>(i + 1);
    goal.count = 10 + i;
    stage.missionInfo.push_back(goal);
  }
  MatchHooks::OpenWindow(FlowWindow::mission_window);
  MatchHooks::MissioninfoSetting(stage);
  auto* w = s.manager->GetWindow<MissionWindow>(WindowIds::mission_window);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->m_mission.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(w->m_mission[i]->gameObject()->activeSelf());
    EXPECT_EQ(w->m_mission[i]->spriteName(), "item_0" + std::to_string(i + 1));
  }
  EXPECT_FALSE(w->m_adObject->activeSelf()) << "no ad is ready";
}

}  // namespace

namespace {

// The clear milestones of the first hundred stages come every 50 stages; reaching stage 500 sends
// its attribution event once per install.
TEST(PlayWindowsTest, ClearMilestonesAndTheStage500EventOnce) {
  const struct {
    int stage, before;
    bool sent;
    int after;
  } rows[] = {{50, 50, true, 100}, {51, 50, false, 50}, {100, 100, true, 150}, {150, 150, false, 150}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stage);
    Play s;
    host::GameObject::Create("firebase")->AddComponent<FirebaseManager>();
    std::vector<std::string> events;
    const auto token =
        host::Analytics::Subscribe([&events](const host::AnalyticsEvent& e) { events.push_back(e.name); });
    s.game->m_GameData.stageClearFirebaseValue = row.before;
    s.match->m_StageIndex = row.stage;
    MatchHooks::OpenWindow(FlowWindow::game_result_window);
    host::Analytics::Unsubscribe(token);
    EXPECT_EQ(std::count(events.begin(), events.end(), "stageClear" + std::to_string(row.stage)), row.sent ? 1 : 0);
    EXPECT_EQ(s.game->m_GameData.stageClearFirebaseValue, row.after);
    if (row.sent) {
      EXPECT_EQ(SecurityPlayerPrefs::GetInt("stageClearFirebaseValue"), row.after);
    }
  }

  Play s;
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "g2b-attribution.jsonl";
  std::filesystem::remove(file);
  host::Analytics::SetAttributionFile(file);
  StageItemManager* map = host::GameObject::Create("map")->AddComponent<StageItemManager>();
  for (int current : {499, 500, 500}) {
    map->CurrentStage = current;
    MatchHooks::OpenWindow(FlowWindow::game_result_window);
    s.manager->Close(WindowIds::game_result_window);
    s.ui.driver.Advance(1);
  }
  host::Analytics::SetAttributionFile({});
  std::ifstream in(file);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1) << all;
  EXPECT_NE(all.find(GameResultWindow::kStage500Token), std::string::npos);
  EXPECT_TRUE(s.game->m_GameData.is500EventStage);
  EXPECT_TRUE(SecurityPlayerPrefs::GetBool("isEventStage", false));
  std::filesystem::remove(file);
}

}  // namespace

namespace {

// Stage 10 shows the result's buttons 0.3 s after the last star; stage 11 waits 1 s and asks for an
// interstitial first, whose end shows them.
TEST(PlayWindowsTest, TheResultButtonsOfStage11WaitForAnInterstitial) {
  for (int index : {9, 10}) {
    SCOPED_TRACE(index);
    Play s;
    host::GameObject::Create("ads")->AddComponent<AdManager>();
    int asked = 0;  // no provider: each request ends at once
    const auto token = AdManager::SubscribeShowInterstitialEndCall([&asked] { ++asked; });
    StageItemManager* map = host::GameObject::Create("map")->AddComponent<StageItemManager>();
    map->nowplaystage = map->TotalnowStage = index;
    s.match->m_StageIndex = index + 1;
    s.match->m_CSD.scoreStar2 = 100;
    s.match->m_CSD.scoreStar3 = 200;
    s.match->GameScore = 10;
    MatchHooks::OpenWindow(FlowWindow::game_result_window);
    auto* w = s.manager->GetWindow<GameResultWindow>(WindowIds::game_result_window);
    ASSERT_TRUE(w);
    int soundAt = -1, buttonsAt = -1;
    s.sounds.clear();
    for (int f = 1; f <= 240 && buttonsAt < 0; ++f) {
      s.ui.driver.Step();
      if (soundAt < 0 && std::find(s.sounds.begin(), s.sounds.end(), "star1") != s.sounds.end()) soundAt = f;
      if (w->m_nextLevel->activeSelf()) buttonsAt = f;
    }
    ASSERT_GT(soundAt, 0);
    EXPECT_NEAR(buttonsAt - soundAt, index < 10 ? 18 : 60, 1);
    EXPECT_EQ(asked, index < 10 ? 0 : 1);
    AdManager::Unsubscribe(token);
  }
}

}  // namespace

namespace {

// Clearing the newest open stage unlocks the next one in the saved progress (none past the last);
// an older stage unlocks nothing.
TEST(PlayWindowsTest, AClearUnlocksOnlyAfterTheNewestStage) {
  const struct {
    const char* name;
    int played, newest, last;
    bool newClear;
    int stored;  // "CurrentStage" afterwards (-1: never written)
  } rows[] = {{"newest", 5, 5, 100, true, 6}, {"older", 3, 5, 100, false, -1}, {"last", 99, 99, 99, true, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Play s;
    SecurityPlayerPrefs::DeleteKey("CurrentStage");
    StageItemManager* map = host::GameObject::Create("map")->AddComponent<StageItemManager>();
    map->nowplaystage = row.played;
    map->TotalnowStage = row.newest;
    map->CurrentStage = row.newest;
    map->LastStage = row.last;
    s.match->m_StageIndex = row.played + 1;
    MatchHooks::OpenWindow(FlowWindow::game_result_window);
    EXPECT_EQ(map->IsNewStageClear, row.newClear);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage", -1), row.stored);
    EXPECT_EQ(map->TotalnowStage, row.newest) << "the map walks its marker itself";
  }
}

}  // namespace

namespace {

// The extra-coins offer shows with the buttons when an ad is ready and the clear paid gold; watched,
// it adds 100 gold once, counted up on the label, and the hiding logs it.
TEST(PlayWindowsTest, TheExtraCoinsAdPaysOnceAndIsLoggedOnHiding) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    Play s;
    TableDataManager::Instance()->Load_BuyGold();
    AdManager* ads = host::GameObject::Create("ads")->AddComponent<AdManager>();
    brillora_test::InstantAds(*ads, s.ui.driver, ready);
    host::GameObject::Create("firebase")->AddComponent<FirebaseManager>();
    std::vector<std::string> events;
    const auto token = host::Analytics::Subscribe([&events](const host::AnalyticsEvent& e) {
      for (const auto& parameter : e.parameters) events.push_back(parameter.first);
    });
    s.match->m_StageIndex = 3;
    s.match->m_CSD.scoreStar2 = 100;
    s.match->m_CSD.scoreStar3 = 200;
    s.match->GameScore = 10;
    s.game->m_GameData.MyGold = 1000;
    MatchHooks::OpenWindow(FlowWindow::game_result_window);
    auto* w = s.manager->GetWindow<GameResultWindow>(WindowIds::game_result_window);
    ASSERT_TRUE(w);
    const int paid = w->m_totalRewardGold;
    ASSERT_GT(paid, 0);
    s.ui.driver.Advance(3);
    ASSERT_TRUE(w->m_nextLevel->activeSelf());
    host::GameObject* offer = s.Button(WindowIds::game_result_window, "Body/AdCoins");
    EXPECT_EQ(offer->activeSelf(), ready);
    if (ready) {
      s.ui.driver.Click(offer);
      brillora_test::AwaitAd(s.ui.driver, [&] { return s.game->m_GameData.MyGold != 1000 + paid; }, 5);
      s.ui.driver.Click(offer);  // covered: nothing more
      EXPECT_EQ(s.game->m_GameData.MyGold, 1000 + paid + 100);
      EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), 1000 + paid + 100);
      EXPECT_LT(std::stoi(w->m_nowGold->text()), 1000 + paid + 100) << "counted up from the gold before";
      s.ui.driver.Advance(0.6f);
      EXPECT_EQ(w->m_nowGold->text(), std::to_string(1000 + paid + 100));
    }
    s.ui.driver.Click(s.Button(WindowIds::game_result_window, "Body/Replay"));
    s.ui.driver.Advance(1);
    host::Analytics::Unsubscribe(token);
    EXPECT_EQ(std::count(events.begin(), events.end(), "AdditionalCoin_Validate"), 1) << "gold was counted";
  }
}

}  // namespace

namespace {

// A first clear flies a coin from each stamp into the bank icon, which shows the bank before the
// clear until they land; a later clear flies none.
TEST(PlayWindowsTest, AFirstClearFliesACoinPerStarIntoTheBank) {
  for (int clears : {1, 2}) {
    SCOPED_TRACE(clears);
    Play s;
    TableDataManager::Instance()->Load_BuyGold();
    host::GameObject::Create("map")->AddComponent<StageItemManager>();
    s.game->m_GameData.MyBank = 100;
    StageSaveData record;
    record.TotalClearCnt = clears;
    s.game->m_GameData.SSD_Save(4, record);
    s.match->m_StageIndex = 4;
    s.match->m_CSD.scoreStar2 = 100;
    s.match->m_CSD.scoreStar3 = 200;
    s.match->GameScore = 150;  // two stars
    MatchHooks::OpenWindow(FlowWindow::game_result_window);
    auto* w = s.manager->GetWindow<GameResultWindow>(WindowIds::game_result_window);
    ASSERT_TRUE(w);
    const host::UILabel* bank = w->m_BankIcon->m_BankCoinCountText.get();
    EXPECT_EQ(bank->text(), "100");
    s.sounds.clear();
    int flying = 0;
    for (int f = 0; f < 240; ++f) {
      s.ui.driver.Step();
      for (host::GameObject* coin : w->BankCoin) flying = std::max(flying, coin->activeSelf() ? 1 : 0);
      if (f == 60) {
        EXPECT_EQ(bank->text(), "100") << "not before a coin lands";
      }
    }
    for (host::GameObject* coin : w->BankCoin) EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(flying, clears == 1 ? 1 : 0);
    EXPECT_EQ(std::count(s.sounds.begin(), s.sounds.end(), "coin"), clears == 1 ? 2 : 0);
    EXPECT_EQ(bank->text(), clears == 1 ? "250" : "100");
  }
}

}  // namespace

namespace {

// The result's shortcuts: the ad-removal offer while ads show (hidden again once they are removed),
// the star box only once the collected stars are full, and the bank's offer, whose purchase counts
// the gold label up from the gold before it to the new total.
TEST(PlayWindowsTest, TheResultsShortcutsOpenTheAdRemovalStarBoxAndBankWindows) {
  Play s;
  TableDataManager::Instance()->Load_BuyGold();
  host::GameObject::Create("map")->AddComponent<StageItemManager>();
  s.match->m_StageIndex = 3;
  s.match->m_CSD.scoreStar2 = 100;
  s.match->m_CSD.scoreStar3 = 200;
  s.match->GameScore = 10;
  GameData& data = s.game->m_GameData;
  const int max = s.game->CollectStarMax();
  data.MyCollectStar = max - 2;  // one more star with this clear: still short
  data.MyGold = 500;
  data.MyBank = 900;
  MatchHooks::OpenWindow(FlowWindow::game_result_window);
  auto* w = s.manager->GetWindow<GameResultWindow>(WindowIds::game_result_window);
  ASSERT_TRUE(w);
  s.ui.driver.Advance(3);
  EXPECT_EQ(w->m_CollecteIcon->CollecteText->text(), std::to_string(max - 1) + "/" + std::to_string(max));
  s.ui.driver.Click(s.Button(WindowIds::game_result_window, "Body/Collect"));
  EXPECT_FALSE(s.manager->IsActive(WindowIds::collect_star_popup)) << "not full";
  data.MyCollectStar = max;
  s.ui.driver.Click(s.Button(WindowIds::game_result_window, "Body/Collect"));
  EXPECT_TRUE(s.manager->IsActive(WindowIds::collect_star_popup));
  s.manager->GetWindow(WindowIds::collect_star_popup)->Close();
  s.ui.driver.Advance(1);

  host::GameObject* adFree = s.Button(WindowIds::game_result_window, "Body/AdFree");
  ASSERT_TRUE(adFree->activeSelf());
  s.ui.driver.Click(adFree);
  ASSERT_TRUE(s.manager->IsActive(WindowIds::ad_free_window));
  data.AdsFreeChk = true;
  s.manager->GetWindow(WindowIds::ad_free_window)->Close();
  s.ui.driver.Advance(1);
  EXPECT_FALSE(adFree->activeSelf()) << "ads are gone";

  const int gold = data.MyGold;
  s.ui.driver.Click(s.Button(WindowIds::game_result_window, "Body/Bank/Icon"));
  ASSERT_TRUE(s.manager->IsActive(WindowIds::bank_shop_window));
  data.MyGold += data.MyBank;  // the store granted the bank
  ShopWindow::RunBuySuccess();
  s.ui.driver.Step();
  const int shown = std::stoi(w->m_nowGold->text());
  EXPECT_GE(shown, gold);
  EXPECT_LT(shown, gold + 900) << "counted, from the gold before";
  s.ui.driver.Advance(0.6f);
  EXPECT_EQ(w->m_nowGold->text(), std::to_string(gold + 900));
}

}  // namespace

