// The world map's entry: at most one popup, the first that is due (daily reward, hot-time reward,
// ad-free offer, rate prompt), none after the result window's next-stage button; the map refresh
// runs either way.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "frame/TimeManager.h"
#include "services/SoundManager.h"
#include "tests/fixtures/FakeTimeServer.h"
#include "tests/ui/map/MapScene.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/windows/WindowManager.h"

namespace {

using namespace std::chrono;
using brillora_test::MapScene;

enum class Due { None, Daily, HotStored, HotNotStored };

TEST(EntryPopupTest, TheFirstDuePopupOpensAndOnlyIt) {
  const struct {
    const char* name;
    Due due;
    bool adFree;  // the ad-free offer is due too
    int cleared;
    bool nextLevel;
    WindowIds opens;  // none: no window
  } cases[] = {
      {"daily beats the ad-free offer", Due::Daily, true, 30, false, WindowIds::daily_reward_window},
      {"next level: no popup", Due::Daily, true, 30, true, WindowIds::none},
      {"hot time with the stored mark", Due::HotStored, false, 30, false, WindowIds::daily_reward_window},
      {"hot time without the mark: the rate prompt", Due::HotNotStored, false, 30, false, WindowIds::rate_window},
      {"the ad-free offer", Due::None, true, 30, false, WindowIds::ad_free_window},
      {"rate prompt up to 99 cleared", Due::None, false, 99, false, WindowIds::rate_window},
      {"no rate prompt from 100", Due::None, false, 100, false, WindowIds::none},
      {"no rate prompt before its stage", Due::None, false, 10, false, WindowIds::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<brillora_test::FakeTimeServer> server;
    const auto noon = sys_days{2026y / 3 / 4} + hours(c.due == Due::HotStored || c.due == Due::HotNotStored ? 11 : 8);
    MapScene scene(c.cleared, 2, [&](host::testing::Driver& driver) {
      driver.SetWallClock(system_clock::time_point(noon));
      if (c.due == Due::Daily) {
        const auto a = brillora_test::Answer(brillora_test::NtpSeconds(TimeManager::DateTime(noon)), 0);
        server.emplace(std::vector<std::uint8_t>(a.begin(), a.end()));
      }
      if (c.due == Due::HotStored) SecurityPlayerPrefs::SetBool("isHotTime", true);
    });
    TimeManager& clock = *TimeManager::Instance();
    if (c.adFree)
      for (int i = 0; i < 6; ++i) clock.ShowInterstitial();
    ASSERT_EQ(clock.IsAdRemove(), c.adFree);
    const int rateStage = clock.rateStage();
    UI_WorldMap::isNextLevel = c.nextLevel;
    UI_WorldMap::Instance()->StartUI();
    scene.driver.Step();

    const WindowManager& windows = *WindowManager::Instance();
    for (WindowIds id : {WindowIds::daily_reward_window, WindowIds::ad_free_window, WindowIds::rate_window})
      EXPECT_EQ(windows.IsActive(id), id == c.opens) << static_cast<int>(id);
    if (c.due == Due::Daily && !c.nextLevel) {
      EXPECT_TRUE(SecurityPlayerPrefs::GetBool("isHotTime", false));
      EXPECT_TRUE(scene.game->m_GameData.ShopCloseAD);
      EXPECT_TRUE(clock.IsAdRemove()) << "the ad-free offer waits for another entry";
    }
    if (c.due == Due::None && c.adFree) {
      EXPECT_FALSE(clock.IsAdRemove()) << "the offer is recorded as shown";
    }
    if (c.due == Due::HotStored) {
      EXPECT_FALSE(SecurityPlayerPrefs::GetBool("isHotTime", true));
    }
    EXPECT_EQ(clock.rateStage(), c.opens == WindowIds::rate_window ? rateStage + 50 : rateStage);
    // The refresh ran: the map music plays.
    EXPECT_EQ(SoundManager::Instance()->CurrentBGM(), "intro_bgm");
    UI_WorldMap::isNextLevel = false;
  }
}

}  // namespace
