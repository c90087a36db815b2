// The map's rewards across a quit and a new launch on the same on-disk store: the day granted at
// the daily window's opening is not granted again, and the collect-star box keeps its prize and
// its watched ad bonus.

#include "tests/app/GameFixture.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/TimeManager.h"
#include "host/core/Time.h"
#include "host/io/PreferenceStore.h"
#include "host/view/Animator.h"
#include "services/AdManager.h"
#include "tests/fixtures/FakeTimeServer.h"
#include "tests/services/InstantAds.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/windows/CollectStarPopup.h"

namespace {

using namespace std::chrono;

class MetaRestartTest : public brillora_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("brillora-l2b-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    OnDisk();
    host::Settings::Set(TimeManager::kServerHostSetting, "");
    UI_WorldMap::isNextLevel = false;
    driver_->SetWallClock(system_clock::time_point(sys_days{2026y / 5 / 1} + hours(3)));
  }
  void TearDown() override {
    GameFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }
  void OnDisk() { host::PreferenceStore::Install(std::make_unique<host::FilePreferenceStore>(dir_ / "prefs.dat")); }
  // Quit (the notice flushes the store), then a new launch on the same file.
  void QuitAndRelaunch() {
    driver_->Quit();
    GameFixture::TearDown();
    GameFixture::SetUp();
    OnDisk();
    host::Settings::Set(TimeManager::kServerHostSetting, "");
    driver_->SetWallClock(system_clock::time_point(sys_days{2026y / 5 / 1} + hours(4)));
  }
  static void Returning(int cleared) {
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
    SecurityPlayerPrefs::SetInt("CurrentStage", cleared);
  }
  static TimeManager::DateTime WallNow() { return time_point_cast<microseconds>(host::WallClock::UtcNow()); }

  std::filesystem::path dir_;
};

TEST_F(MetaRestartTest, ADayGrantedAtTheOpeningIsNotGrantedAgainAfterAQuit) {
  Returning(5);
  {
    brillora_test::FakeTimeServer server(brillora_test::AnswerAt(WallNow()));
    Launch();
    ASSERT_TRUE(WindowOpen(WindowIds::daily_reward_window));
  }
  const int gold = SecurityPlayerPrefs::GetInt("MyGold");
  EXPECT_GT(gold, 0);
  QuitAndRelaunch();
  brillora_test::FakeTimeServer server(brillora_test::AnswerAt(WallNow()));
  Launch();
  ASSERT_EQ(State(), GAMESTATE::WorldMap);
  EXPECT_FALSE(WindowOpen(WindowIds::daily_reward_window));
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), gold);
}

TEST_F(MetaRestartTest, TheBoxKeepsItsPrizeAndItsAdBonusAcrossARestart) {
  Returning(5);
  SecurityPlayerPrefs::SetInt("MyCollectStar", 5);
  Launch();
  ASSERT_EQ(State(), GAMESTATE::WorldMap);
  WindowManager::Instance()->CloseAll();
  brillora_test::RewardedReady(*AdManager::Instance(), *driver_, true);
  auto* box = WindowManager::Instance()->Open<CollectStarPopup>(WindowIds::collect_star_popup);
  ASSERT_TRUE(box);
  const int prize = box->index;
  Click(WindowButton(WindowIds::collect_star_popup, "Box"));
  ASSERT_TRUE(box->Button->activeSelf());
  Click(WindowButton(WindowIds::collect_star_popup, "Ad"));
  brillora_test::AwaitAd(*driver_, [&] { return box->rewardItemAD; }, 5);
  EXPECT_TRUE(box->rewardItemAD);
  Click(WindowButton(WindowIds::collect_star_popup, "Exit"));
  ASSERT_TRUE(Until([] { return !WindowOpen(WindowIds::collect_star_popup); }, 60));
  const int before = SecurityPlayerPrefs::GetInt("MyItem" + std::to_string(prize));

  QuitAndRelaunch();
  Launch();
  ASSERT_EQ(State(), GAMESTATE::WorldMap);
  WindowManager::Instance()->CloseAll();
  box = WindowManager::Instance()->Open<CollectStarPopup>(WindowIds::collect_star_popup);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->index, prize);
  EXPECT_EQ(box->Animator->GetCurrentAnimatorStateInfo(1).name, "CollectBox2");
  ASSERT_TRUE(Until([box] { return box->OKButton2->activeSelf(); }, 60));
  Click(box->OKButton2.get());
  Click(box->OKButton2.get());
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem" + std::to_string(prize)), before + 2);
  EXPECT_FALSE(SecurityPlayerPrefs::GetBool("rewardItemAD", true));
}

}  // namespace
