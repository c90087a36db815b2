#include "frame/GameManager.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/Screen.h"

#include "TempFolder.h"

namespace {

// A screen root that counts its calls.
class Root : public UI_Base {
 public:
  std::vector<std::string>* trace = nullptr;
  void StartUI() override {
    if (trace) trace->push_back("start " + std::to_string(static_cast<int>(m_GameState)));
  }
  void EndUI() override {
    if (trace) trace->push_back("end " + std::to_string(static_cast<int>(m_GameState)));
  }
};

// Settings and hooks fresh per test; each test makes its own driver.
class GameManagerRows : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::hooks = {};
    ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
  }
  void TearDown() override { GameManager::hooks = {}; }
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::hooks = {};
    ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
    host::Settings::Set("time_server_host", "");
    logToken_ = host::Log::Subscribe([this](const host::LogMessage& m) {
      if (m.message.starts_with("TT-")) labels.push_back({host::Time::frameCount(), m.message});
    });
  }
  void TearDown() override {
    host::Log::Unsubscribe(logToken_);
    GameManager::hooks = {};
  }

  // The frame object with one root per state, as the scene makes it (Start runs on the next frame).
  GameManager* Make(bool editor = false) {
    host::GameObject* object = host::GameObject::Create("GameManager");
    gm = object->AddComponent<GameManager>();
    gm->isPlayFromEditor = editor;
    for (GAMESTATE state : {GAMESTATE::Main, GAMESTATE::WorldMap, GAMESTATE::ThreeMatch}) {
      Root* root = host::GameObject::Create("root")->AddComponent<Root>();
      root->m_GameState = state;
      root->trace = &trace;
      gm->m_uiRootInfo.emplace_back(root);
    }
    return gm;
  }

  // Counts every start-up hook call by name.
  void CountHooks() {
    auto count = [this](const char* name) { return [this, name] { ++calls[name]; }; };
    GameManager::hooks.ProgressLoading = count("ProgressLoading");
    GameManager::hooks.ProgressState = count("ProgressState");
    GameManager::hooks.ProgressLoadingEnd = count("ProgressLoadingEnd");
    GameManager::hooks.LoadInterstitial = count("LoadInterstitial");
    GameManager::hooks.LoadRewardedVideo = count("LoadRewardedVideo");
    GameManager::hooks.LoadBanner = count("LoadBanner");
  }

  // Declared before the driver, which outlives them: the roots' EndUI writes the trace as it tears down.
  std::vector<std::pair<int, std::string>> labels;
  std::vector<std::string> trace;
  std::map<std::string, int> calls;
  std::uint64_t logToken_ = 0;
  host::testing::Driver driver;
  GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, StartUpRunsTenLabelsOnTenConsecutiveFrames) {
  CountHooks();
  Make();
  driver.Step(14);
  const std::vector<std::string> expected = {"TT-StartProcess1", "TT-Process 2", "TT-Process 3", "TT-Process 4",
                                             "TT-Process 5",     "TT-Process 6", "TT-Process 7", "TT-Process 8",
                                             "TT-Process 9",     "TT-Process 10"};
  ASSERT_EQ(labels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(labels[i].second, expected[i]);
    EXPECT_EQ(labels[i].first, labels[0].first + static_cast<int>(i)) << expected[i];
  }
  // The bar moves on in steps 1 to 6; the ads load once each; the title is left once.
  EXPECT_EQ(calls["ProgressLoading"], 1);
  EXPECT_EQ(calls["ProgressState"], 6);
  EXPECT_EQ(calls["LoadInterstitial"], 1);
  EXPECT_EQ(calls["LoadRewardedVideo"], 1);
  EXPECT_EQ(calls["LoadBanner"], 1);
  EXPECT_EQ(calls["ProgressLoadingEnd"], 1);
  ASSERT_NE(TimeManager::Instance(), nullptr);
  EXPECT_FALSE(TimeManager::Instance()->netTime());
  EXPECT_EQ(gm->GetGameState(), GAMESTATE::Main);
  // A fresh store: the first play is stored as over for the next launch.
  EXPECT_TRUE(gm->m_GameData.GamePlayFirst);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("GamePalyFirst", -1), 0);
  EXPECT_FALSE(gm->m_GameData.AdsFreeChk);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("addfreechk", 0), 0);
}

TEST_F(GameManagerTest, EditorPlayEndsAtStepFiveInPlayWithoutClockAdsOrTitleEnd) {
  CountHooks();
  Make(/*editor=*/true);
  driver.Step(14);
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[0].second, "TT-StartProcess1");
  EXPECT_EQ(labels[1].second, "TT-Process 2");
  EXPECT_EQ(labels[1].first, labels[0].first);  // steps 1 and 2 share a frame
  EXPECT_EQ(labels[2].first, labels[0].first + 1);
  EXPECT_EQ(labels[4].second, "TT-Process 5");
  EXPECT_EQ(labels[4].first, labels[0].first + 3);
  EXPECT_EQ(calls["ProgressLoading"], 0);
  EXPECT_EQ(calls["ProgressLoadingEnd"], 0);
  EXPECT_EQ(calls["LoadInterstitial"] + calls["LoadRewardedVideo"] + calls["LoadBanner"], 0);
  EXPECT_EQ(TimeManager::Instance(), nullptr);
  EXPECT_EQ(gm->GetGameState(), GAMESTATE::ThreeMatch);
}

TEST_F(GameManagerTest, AdFreeBuildGrantsTheAdFreeStateAtTheEnd) {
  host::Settings::Set("isAdfreeMode", "true");
  Make();
  EXPECT_TRUE(gm->isAdfreeMode);
  EXPECT_TRUE(gm->isUseButterFly);  // on unless the setting says otherwise
  EXPECT_FALSE(gm->isCheatMode);
  EXPECT_TRUE(host::Screen::neverSleep());
  driver.Step(8);
  EXPECT_FALSE(gm->m_GameData.AdsFreeChk);
  driver.Step(6);
  EXPECT_TRUE(gm->m_GameData.AdsFreeChk);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("addfreechk", 0), 1);
}

TEST_F(GameManagerTest, GameStatesSwitchRootsAndTheSameStateDoesNothing) {
  Make();
  driver.Step();  // Start: Main
  ASSERT_EQ(trace, (std::vector<std::string>{"start 0"}));
  gm->SetGameState(GAMESTATE::Main);
  EXPECT_EQ(trace.size(), 1u);
  gm->SetGameState(GAMESTATE::WorldMap);
  EXPECT_EQ(trace, (std::vector<std::string>{"start 0", "end 0", "start 1"}));
  EXPECT_TRUE(gm->m_uiRootInfo[1]->gameObject()->activeSelf());
  EXPECT_FALSE(gm->m_uiRootInfo[0]->gameObject()->activeSelf());
  EXPECT_FALSE(gm->m_uiRootInfo[2]->gameObject()->activeSelf());
  EXPECT_TRUE(GameManager::EqualCurrentGameState(GAMESTATE::WorldMap));
  EXPECT_FALSE(GameManager::EqualCurrentGameState(GAMESTATE::ThreeMatch));
}

TEST(GameManagerAlone, EqualStateWithoutInstanceLogsAndGivesFalse) {
  host::testing::Driver driver;
  EXPECT_FALSE(GameManager::EqualCurrentGameState(GAMESTATE::Main));
  EXPECT_TRUE(driver.HasLog("GameManager Instance isn't created. Can't found GameState"));
  // Without a frame object the butterfly rule is the setting, on by default.
  host::Settings::Clear();
  EXPECT_TRUE(GameManager::UseButterFly());
  host::Settings::Set("isUseButterFly", "false");
  EXPECT_FALSE(GameManager::UseButterFly());
  ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
  EXPECT_TRUE(GameManager::UseButterFly());
}

TEST(GameManagerCamera, SizesInWholeHundredths) {
  struct Case {
    int w, h;
    float match, ui;
  };
  const Case cases[] = {
      {1080, 1920, 5.8f, 1.f},     // 1.78
      {1080, 2340, 7.08f, 1.22f},  // 2.17
      {1536, 2048, 5.8f, 1.f},     // 1.33
      {640, 1136, 5.8f, 1.f},      // 1.775 rounds up to 1.78
      {1440, 2960, 6.72f, 1.16f},  // 2.06 (1.15875 rounds to 1.16)
      {1200, 1920, 5.8f, 1.f},     // 1.6: both below their floor
      {1280, 1024, 5.8f, 1.f},     // a landscape desktop window
      {1000, 2005, 6.56f, 1.13f},  // 2.005 rounds (half away) to 2.01
      {0, 600, 5.8f, 1.f},         // no width yet
  };
  for (const Case& c : cases) {
    const GameManager::CameraSizes s = GameManager::CameraSizesFor(c.w, c.h);
    EXPECT_FLOAT_EQ(s.match, c.match) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(s.ui, c.ui) << c.w << "x" << c.h;
  }
  // The cameras of the scene take them.
  host::testing::Driver driver;
  driver.SetScreenSize(1080, 2340);
  auto* play = host::GameObject::Create("Main Camera")->AddComponent<host::Camera>(host::Camera::Role::PlayField);
  auto* ui = host::GameObject::Create("UI Camera")->AddComponent<host::Camera>(host::Camera::Role::UI);
  GameManager* gm = host::GameObject::Create("GameManager")->AddComponent<GameManager>();
  EXPECT_FLOAT_EQ(play->orthographicSize(), 7.08f);
  EXPECT_FLOAT_EQ(ui->orthographicSize(), 1.22f);
  driver.SetScreenSize(1080, 1920);
  gm->Init();
  EXPECT_FLOAT_EQ(play->orthographicSize(), 5.8f);
  EXPECT_FLOAT_EQ(ui->orthographicSize(), 1.f);
}

TEST(GameManagerLanguage, SystemLanguageToTableCode) {
  host::testing::Driver driver;
  const std::pair<const char*, const char*> cases[] = {
      {"fr", "fr"},       {"de", "de"},       {"ja", "ja"}, {"ko", "ko"}, {"zh_CN", "zh_CN"}, {"zh_SG", "zh_CN"},
      {"zh_TW", "zh_TW"}, {"zh_HK", "zh_TW"}, {"ru", "en"}, {"es", "en"}, {"pt", "en"},       {"en", "en"},
  };
  for (const auto& [system, code] : cases) {
    driver.SetLanguage(system);
    EXPECT_EQ(GameManager::LanguageCode(), code) << system;
  }
}

TEST_F(GameManagerTest, CollectStarMaxIsFiveAStepUpToSixty) {
  Make();
  for (const auto& [index, max] : std::vector<std::pair<int, int>>{{1, 5}, {4, 20}, {12, 60}, {13, 60}}) {
    gm->m_GameData.MyCollectStarIndex = index;
    EXPECT_EQ(gm->CollectStarMax(), max) << index;
  }
}

// Stage start: what opens, whether the stage starts at once or on the window's close, and what is
// kept.
TEST_F(GameManagerRows, StageStartOffersTable) {
  struct Case {
    const char* name;
    bool bankFlag;
    int bank;
    bool bankShownKey;
    bool isNew;
    int package;
    int stage;
    bool windowOpens;
    int expectWindow;  // 0: none asked for
    bool startsAtOnce;
    int expectPackage;
  };
  const Case cases[] = {
      {"bank flag, full bank", true, 3000, false, false, 50, 7, true, 27, false, 50},
      {"bank flag, 2999", true, 2999, false, false, 50, 7, true, 0, true, 50},
      {"bank flag, full, already shown", true, 3000, true, false, 50, 7, true, 0, true, 50},
      {"bank flag, full, window missing", true, 3000, false, false, 50, 7, false, 27, true, 50},
      {"bank flag wins over the package", true, 2999, false, true, 50, 50, true, 0, true, 50},
      {"package 50, full bank", false, 3000, false, true, 50, 50, true, 27, false, 100},
      {"package 50, 2999", false, 2999, false, true, 50, 50, true, 0, true, 100},
      {"package 50, full, window missing", false, 3000, false, true, 50, 50, false, 27, true, 100},
      {"package 250", false, 0, false, true, 250, 250, true, 21, false, 450},
      {"package 250, window missing", false, 0, false, true, 250, 250, false, 21, true, 450},
      {"package 250, cleared before", false, 0, false, false, 250, 250, true, 0, true, 250},
      {"package below 50", false, 3000, false, true, 30, 30, true, 0, true, 30},
      {"not the package stage", false, 3000, false, true, 50, 49, true, 0, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::testing::Driver fresh;  // a fresh scene and store per row
    GameManager::hooks = {};
    GameManager* manager = host::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->m_GameData.BankOpen = c.bankFlag;
    manager->m_GameData.MyBank = c.bank;
    manager->m_GameData.PackageOpenStage = c.package;
    if (c.bankShownKey) SecurityPlayerPrefs::SetBool("BankOpen", true);
    int window = 0, started = 0, nowPlay = -1;
    std::function<void()> onClose;
    GameManager::hooks.IsNewStage = [&c](int stage) { return c.isNew && stage == c.stage; };
    GameManager::hooks.SetNowPlayStage = [&nowPlay](int s) { nowPlay = s; };
    GameManager::hooks.StartGame = [&started, &c](int stage) {
      EXPECT_EQ(stage, c.stage);
      ++started;
    };
    GameManager::hooks.OpenWindow = [&](int id, std::function<void()> close) {
      window = id;
      if (!c.windowOpens) return false;
      onClose = std::move(close);
      return true;
    };
    manager->GameStart(c.stage);
    EXPECT_EQ(started, 0) << "waits one frame";
    fresh.Step();
    EXPECT_TRUE(fresh.HasLog("TT- Co_GameStart: " + std::to_string(c.stage)));
    EXPECT_EQ(nowPlay, c.stage - 1);
    EXPECT_EQ(window, c.expectWindow);
    EXPECT_EQ(started, c.startsAtOnce ? 1 : 0);
    EXPECT_FALSE(manager->m_GameData.BankOpen);
    EXPECT_EQ(manager->m_GameData.PackageOpenStage, c.expectPackage);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("PackageOpenStage", c.package), c.expectPackage);
    if (!c.startsAtOnce) {
      ASSERT_TRUE(onClose);
      onClose();
      EXPECT_EQ(started, 1);
    }
    GameManager::hooks = {};
  }
}

TEST_F(GameManagerTest, BankFlagComesSixHundredSecondsAfterBankOpen) {
  Make();
  gm->BankOpen();
  driver.Advance(599.f);
  EXPECT_FALSE(gm->m_GameData.BankOpen);
  driver.Advance(1.1f);
  EXPECT_TRUE(gm->m_GameData.BankOpen);
}

TEST_F(GameManagerTest, AchievementCompareTable) {
  Make();
  host::Settings::Set("gpgs_achievements_0", "c1,c2");  // one id short of the steps
  host::Settings::Set("gpgs_achievements_3", "k1,k2");
  // Two types interleaved, thresholds rising per type.
  TableDataManager::Instance()->m_achivement = {
      {0, 0, 0, 1}, {1, 0, 0, 5}, {2, 0, 0, 10}, {3, 0, 3, 4}, {4, 0, 3, 8}, {5, 0, 1, 1},
  };
  struct Case {
    const char* name;
    bool signedIn;
    int type, counter, value;
    const char* expectId;  // null: no update
    int expectCounter;
  };
  const Case cases[] = {
      {"signed out", false, 0, 0, 100, nullptr, 0},
      {"first step reached", true, 0, 0, 1, "c1", 1},
      {"below the next step", true, 0, 1, 4, nullptr, 1},
      {"next step reached", true, 0, 1, 5, "c2", 2},
      {"several steps reached: one update", true, 0, 0, 100, "c1", 1},
      {"last step done", true, 0, 3, 100, nullptr, 3},
      {"combo", true, 3, 0, 4, "k1", 1},
      {"combo below", true, 3, 1, 7, nullptr, 1},
      {"counter past the ids gives an empty id", true, 0, 2, 10, "", 3},
      {"type 1 never reaches", true, 1, 0, 100, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> reported;
    int popups = 0;
    GameManager::hooks.LoginChk = [&c] { return c.signedIn; };
    GameManager::hooks.ReportProgress = [&reported](const std::string& id, double p) {
      EXPECT_EQ(p, 100.0);
      reported.push_back(id);
    };
    GameManager::hooks.TestResetupPopups = [&popups] { ++popups; };
    int* counter = c.type == 3 ? &gm->m_GameData.NowComboIndex : &gm->m_GameData.NowClearStageIndex;
    if (c.type == 1) counter = &gm->m_GameData.NowClearStageIndex;
    *counter = c.counter;
    gm->GPGS_AchivenmentCompare(c.type, c.value);
    if (c.expectId) {
      EXPECT_EQ(reported, (std::vector<std::string>{c.expectId}));
      EXPECT_EQ(popups, 1);
      EXPECT_EQ(SecurityPlayerPrefs::GetInt(c.type == 3 ? "GPGScomboindex" : "GPGSclearstageindex", -1),
                c.expectCounter);
    } else {
      EXPECT_TRUE(reported.empty());
      EXPECT_EQ(popups, 0);
    }
    EXPECT_EQ(*counter, c.expectCounter);
  }
}

TEST_F(GameManagerTest, LeaderboardsReportOnlySignedInAndKnownTypes) {
  Make();
  host::Settings::Set("gpgs_leaderboard_0", "best");
  host::Settings::Set("gpgs_leaderboard_3", "combo");
  std::vector<std::pair<std::string, long long>> reports;
  bool signedIn = false;
  GameManager::hooks.LoginChk = [&signedIn] { return signedIn; };
  GameManager::hooks.ReportScore = [&reports](const std::string& id, long long v) { reports.emplace_back(id, v); };
  gm->GPGS_LeaderBoardUpdate(0, 500);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(gm->m_GameData.MyBestScore, 0);
  signedIn = true;
  gm->GPGS_LeaderBoardUpdate(0, 500);
  gm->GPGS_LeaderBoardUpdate(3, 12);
  gm->GPGS_LeaderBoardUpdate(1, 7);
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, long long>>{{"best", 500}, {"combo", 12}}));
  EXPECT_EQ(gm->m_GameData.MyBestScore, 500);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("GPGSmybestscore", 0), 500);
}

TEST_F(GameManagerRows, CheatModeGuards) {
  struct Case {
    bool cheat;
    int stage;
    bool unlocks;
  };
  // The map's last stage is 10.
  const Case cases[] = {{false, 5, false}, {true, 1, false},  {true, 2, true},
                        {true, 9, true},   {true, 10, false}, {true, -3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.cheat ? " cheat" : " plain"));
    host::testing::Driver fresh;
    GameManager::hooks = {};
    GameManager::hooks.LastStage = [] { return 10; };
    GameManager* manager = host::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->isCheatMode = c.cheat;
    manager->CheatMode(c.stage);
    if (!c.unlocks) {
      EXPECT_EQ(manager->m_GameData.MyGold, 0);
      EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage", -1), -1);
      EXPECT_FALSE(manager->m_GameData.SSD_Load(1));
      continue;
    }
    EXPECT_EQ(manager->m_GameData.CurrentStage, c.stage - 1);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage", -1), c.stage - 1);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyStar", -1), c.stage);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), 30000);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyBank", -1), 2730);
    for (int s = 1; s <= c.stage; ++s) {
      const auto record = manager->m_GameData.SSD_Load(s);
      ASSERT_TRUE(record) << s;
      EXPECT_EQ(record->BestScore, 9999);
      EXPECT_EQ(record->BestStartCnt, 1);
    }
    EXPECT_FALSE(manager->m_GameData.SSD_Load(c.stage + 1));
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(manager->m_GameData.CashItemCover[static_cast<std::size_t>(i)]);
      EXPECT_FALSE(SecurityPlayerPrefs::GetBool("ItemCovers" + std::to_string(i), true));
    }
  }
}

TEST_F(GameManagerTest, ModeCheckActsOnlyInCheatModeAndUpToTheLastStage) {
  TempFolder folder;
  folder.Write("scp_stage/v12x/keep", "");
  folder.Write("scp_stage/40/keep", "");
  host::Settings::Set("download_folder", folder.path().string());
  GameManager::hooks.LastStage = [] { return 30; };
  Make();
  gm->ModeCheck();
  EXPECT_FALSE(gm->m_GameData.SSD_Load(1));
  gm->isCheatMode = true;
  gm->ModeCheck();
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrentStage", -1), 29);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("CurrenPart", -1), 0);
  ASSERT_TRUE(gm->m_GameData.SSD_Load(30));
  EXPECT_EQ(gm->m_GameData.SSD_Load(30)->BestStartCnt, 3);
  EXPECT_FALSE(gm->m_GameData.SSD_Load(31));
}

}  // namespace
