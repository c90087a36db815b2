// Start-up on the real scenes, headless: the ten labels, the bar, where a fresh and a returning
// player land, the music of the map and of play, and the map's entry popups (one at most, none
// after the result window's next button) against a local time server.
#include "tests/app/GameFixture.h"

#include <chrono>
#include <string>
#include <vector>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/TimeManager.h"
#include "host/audio/AudioClip.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "services/SoundManager.h"
#include "ui/screens/UI_Main.h"
#include "ui/screens/UI_WorldMap.h"

#include "tests/fixtures/FakeTimeServer.h"

namespace {

using brillora_test::GameFixture;
using namespace std::chrono;

class StartUpTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    host::AudioClips::LoadFolder(std::filesystem::path(BRILLORA_RES_DIR) / "Sound");
    host::Settings::Set(TimeManager::kServerHostSetting, "");
    UI_WorldMap::isNextLevel = false;
  }
  void TearDown() override {
    UI_WorldMap::isNextLevel = false;
    GameFixture::TearDown();
  }
  // A returning player: past the first play, English, `cleared` stages cleared.
  static void Returning(int cleared) {
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
    SecurityPlayerPrefs::SetInt("CurrentStage", cleared);
  }
  // The play scene again, as the next launch loads it (the store and the clock stay).
  void Relaunch() {
    driver_->LoadScene(GameScene::kPlay);
    ASSERT_TRUE(Until([] { return GameManager::Instance() && State() != GAMESTATE::Main; }, 120));
  }
  static TimeManager::DateTime WallNow() { return time_point_cast<microseconds>(host::WallClock::UtcNow()); }
};

TEST_F(StartUpTest, TenLabelsOnTenFramesAndAFreshPlayerGoesIntoStageOne) {
  // A daily reward is due (the server answers, nothing was ever claimed): had the map's entry run,
  // it would have opened the reward and raised the streak.
  brillora_test::FakeTimeServer server(brillora_test::AnswerAt(WallNow()));
  std::vector<std::pair<int, std::string>> labels;
  int barAtEnd = -1;
  const auto token = host::Log::Subscribe([&](const host::LogMessage& m) {
    if (!m.message.starts_with("TT-")) return;
    labels.emplace_back(host::Time::frameCount(), m.message);
    if (m.message == "TT-Process 10" && UI_Main::Instance()) barAtEnd = UI_Main::Instance()->m_Process;
  });
  Launch();
  host::Log::Unsubscribe(token);
  ASSERT_GE(labels.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(labels[static_cast<std::size_t>(i)].second,
              i == 0 ? "TT-StartProcess1" : "TT-Process " + std::to_string(i + 1));
    EXPECT_EQ(labels[static_cast<std::size_t>(i)].first, labels[0].first + i);
  }
  EXPECT_EQ(barAtEnd, 6);
  EXPECT_EQ(UI_Main::Instance() ? UI_Main::Instance()->m_MaxProcess : 10, 10);

  EXPECT_EQ(State(), GAMESTATE::ThreeMatch);
  ASSERT_TRUE(WaitForMove());
  EXPECT_EQ(MatchManager::Instance()->m_StageIndex, 1);
  EXPECT_FALSE(WindowOpen(WindowIds::daily_reward_window));
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("continuityCount", 1), 1);
  ASSERT_NE(TimeManager::Instance(), nullptr);
  EXPECT_TRUE(TimeManager::Instance()->netTime());
  EXPECT_EQ(SoundManager::Instance()->CurrentBGM(), "play_bgm1");

  // The next launch lands on the map, whose entry offers the due reward; the map plays its music.
  Relaunch();
  EXPECT_EQ(State(), GAMESTATE::WorldMap);
  EXPECT_TRUE(WindowOpen(WindowIds::daily_reward_window));
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("continuityCount", 0), 1);  // a first reward starts the streak
  driver_->Step(60);
  EXPECT_EQ(SoundManager::Instance()->CurrentBGM(), "intro_bgm");
  EXPECT_TRUE(SoundManager::Instance()->isBGMPlaying);
}

TEST_F(StartUpTest, MapEntryOpensOnePopupAtMost) {
  struct Case {
    const char* name;
    bool server;         // a time server answers: the daily reward is due
    int hour;            // UTC hour of the launch
    bool hotTimeStored;  // "isHotTime" in the store
    int interstitials;   // shown since start-up
    bool adFree;
    bool rated;
    int cleared;
    bool nextLevel;
    const char* expect;  // the popup offered: "daily", "adfree", "rate" or "" for none
  };
  const Case cases[] = {
      {"daily reward", true, 3, false, 0, false, false, 5, false, "daily"},
      {"the day granted at start-up, then a due ad-free offer", true, 3, false, 6, false, false, 30, false, "adfree"},
      {"hot time after a reward", false, 10, true, 0, false, false, 5, false, "daily"},
      {"hot time, no reward before", false, 10, false, 0, false, false, 5, false, ""},
      {"ad-free offer after six interstitials", false, 3, false, 6, false, false, 5, false, "adfree"},
      {"five interstitials", false, 3, false, 5, false, false, 5, false, ""},
      {"ad-free already owned", false, 3, false, 6, true, false, 5, false, ""},
      {"rate prompt from stage 24", false, 3, false, 0, false, false, 24, false, "rate"},
      {"below the rate stage", false, 3, false, 0, false, false, 23, false, ""},
      {"rated already", false, 3, false, 0, false, true, 30, false, ""},
      {"99 cleared", false, 3, false, 0, false, false, 99, false, "rate"},
      {"100 cleared: never", false, 3, false, 0, false, false, 100, false, ""},
      {"next level: none, reward due", true, 3, false, 0, false, false, 30, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    driver_->SetWallClock(system_clock::time_point(sys_days{2026y / 5 / 1} + hours(c.hour)));
    Returning(c.cleared);
    SecurityPlayerPrefs::SetBool("isHotTime", c.hotTimeStored);
    if (c.adFree) SecurityPlayerPrefs::SetInt("addfreechk", 1);
    if (c.rated) SecurityPlayerPrefs::SetInt("raterecodechk", 1);
    std::optional<brillora_test::FakeTimeServer> server;
    if (c.server) server.emplace(brillora_test::AnswerAt(WallNow()));
    Launch();
    ASSERT_EQ(State(), GAMESTATE::WorldMap);
    // Interstitials count from start-up on: shown now, they meet the next entry to the map.
    if (c.interstitials || c.nextLevel) {
      for (WindowIds id : {WindowIds::daily_reward_window, WindowIds::rate_window})
        if (WindowOpen(id)) WindowManager::Instance()->CloseAll();
      for (int i = 0; i < c.interstitials; ++i) TimeManager::Instance()->ShowInterstitial();
      UI_WorldMap::isNextLevel = c.nextLevel;
      GameManager::Instance()->SetGameState(GAMESTATE::ThreeMatch);
      GameManager::Instance()->SetGameState(GAMESTATE::WorldMap);
      driver_->Step();
    }
    const std::string expect = c.expect;
    EXPECT_EQ(WindowOpen(WindowIds::daily_reward_window), expect == "daily");
    EXPECT_EQ(WindowOpen(WindowIds::rate_window), expect == "rate");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("ratestage", 24), expect == "rate" ? 74 : 24);
    EXPECT_EQ(WindowOpen(WindowIds::ad_free_window), expect == "adfree");
    EXPECT_EQ(TimeManager::Instance()->IsAdRemove(), expect != "adfree" && c.interstitials > 5);
  }
}

}  // namespace
