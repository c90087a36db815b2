#include "frame/TimeManager.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "frame/SecurityPlayerPrefs.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"

#include "../fixtures/FakeTimeServer.h"

namespace {

using namespace std::chrono;
using DateTime = TimeManager::DateTime;
using brillora_test::Answer;
using brillora_test::FakeTimeServer;
using brillora_test::NtpSeconds;

DateTime At(year_month_day day, int h = 0, int m = 0, int s = 0, int ms = 0) {
  return DateTime{sys_days{day}} + hours(h) + minutes(m) + seconds(s) + milliseconds(ms);
}

class TimeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
    host::Settings::Set(TimeManager::kServerHostSetting, "");
    TimeManager::LogEvent_Retention = [this](int count) { retention.push_back(count); };
  }
  void TearDown() override { TimeManager::LogEvent_Retention = {}; }

  std::vector<int> retention;
  host::testing::Driver driver;
  TimeManager* clock = TimeManager::GetOrCreate();
};

TEST_F(TimeManagerTest, NetworkTimeFromAFakeServer) {
  const DateTime stamp = At(2026y / 6 / 15, 12, 0, 0);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> reply;
    bool silent;
    std::optional<DateTime> expect;
  };
  auto full = [](std::uint32_t s, std::uint32_t f) {
    const auto a = Answer(s, f);
    return std::vector<std::uint8_t>(a.begin(), a.end());
  };
  std::vector<std::uint8_t> shortReply = full(NtpSeconds(stamp), 0);
  shortReply.resize(47);
  const Case cases[] = {
      {"half a second", full(NtpSeconds(stamp), 0x80000000u), false, stamp + milliseconds(500)},
      {"fraction cut to whole ms", full(NtpSeconds(stamp), 0xFFFFFFFFu), false, stamp + milliseconds(999)},
      {"no fraction", full(NtpSeconds(stamp), 0), false, stamp},
      {"short answer", shortReply, false, std::nullopt},
      {"zero stamp", full(0, 0), false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTimeServer server(c.reply, c.silent);
    EXPECT_EQ(clock->GetNetworkTime(), c.expect);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::vector<std::uint8_t>& request = server.requests()[0];
    ASSERT_EQ(request.size(), 48u);
    EXPECT_EQ(request[0], 0x1B);
    EXPECT_TRUE(std::all_of(request.begin() + 1, request.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

TEST_F(TimeManagerTest, SilentServerGivesNoneAfterTheTimeOut) {
  FakeTimeServer server({}, /*silent=*/true);
  const auto start = steady_clock::now();
  EXPECT_FALSE(clock->GetNetworkTime());
  EXPECT_GE(steady_clock::now() - start, milliseconds(TimeManager::kTimeoutMs - 50));
  // No server set, or a port that is not one: none at once (and nothing sent anywhere).
  for (const char* port : {"abc", "0", "65536", "-1"}) {
    host::Settings::Set(TimeManager::kServerPortSetting, port);
    EXPECT_FALSE(clock->GetNetworkTime()) << port;
  }
  EXPECT_EQ(server.requests().size(), 1u);
  host::Settings::Set(TimeManager::kServerHostSetting, "");
  EXPECT_FALSE(clock->GetNetworkTime());
}

TEST_F(TimeManagerTest, InitCorrectsTheClockByTheServersOffset) {
  driver.SetWallClock(system_clock::time_point(At(2026y / 1 / 1, 0, 0, 0)));
  const DateTime server = At(2026y / 1 / 1, 0, 10, 0, 250);  // ten minutes ahead
  const auto a = Answer(NtpSeconds(server), 0x40000000u);    // + 250 ms
  FakeTimeServer fake(std::vector<std::uint8_t>(a.begin(), a.end()));
  clock->Init();
  ASSERT_TRUE(clock->netTime());
  EXPECT_EQ(*clock->netTime(), server);
  EXPECT_NEAR(clock->offsetSeconds(), 600.25, 1e-3);
  EXPECT_LT(abs(clock->Now() - server), milliseconds(2));
  EXPECT_TRUE(driver.HasLog("X_DEV-UCT SERVER TIME: 2026-01-01T00:10:00.250Z"));
  EXPECT_TRUE(driver.HasLog("X_DEV-UCT TIME: 2026-01-01T00:00:00.000Z"));
  EXPECT_TRUE(driver.HasLog("X_DEV-UCT NOW TIME: "));
  // Without a server the offset stays and the daily reward never comes due.
  host::Settings::Set(TimeManager::kServerHostSetting, "");
  TimeManager* other = host::GameObject::Create("other")->AddComponent<TimeManager>();
  other->Init();
  EXPECT_FALSE(other->netTime());
  EXPECT_EQ(other->offsetSeconds(), 0);
  EXPECT_FALSE(other->IsDailyReward());
}

// The daily check on the corrected clock: claim, check, streak before → due?, streak after.
TEST_F(TimeManagerTest, DailyRewardCalendar) {
  struct Case {
    const char* name;
    std::optional<DateTime> claim;  // none: never claimed (a fresh install)
    DateTime check;
    int streak;
    bool due;
    int streakAfter;
  };
  const Case cases[] = {
      {"23:50 then 00:10 the next day", At(2026y / 3 / 9, 23, 50), At(2026y / 3 / 10, 0, 10), 4, true, 5},
      {"later the same day", At(2026y / 3 / 9, 0, 0), At(2026y / 3 / 9, 23, 59, 59), 4, false, 4},
      {"two full days later", At(2026y / 3 / 9, 12), At(2026y / 3 / 11, 12), 4, true, 1},
      {"a day and 23 hours later", At(2026y / 3 / 9, 0, 30), At(2026y / 3 / 10, 23, 30), 4, true, 5},
      {"same day a year later", At(2026y / 3 / 9, 12), At(2027y / 3 / 9, 12), 4, true, 1},
      {"across the year's end", At(2026y / 12 / 31, 23, 0), At(2027y / 1 / 1, 1, 0), 2, true, 3},
      {"fresh install on 1 January", std::nullopt, At(2027y / 1 / 1, 9), 1, true, 1},
      {"the streak's fifteenth day", At(2026y / 3 / 9, 12), At(2026y / 3 / 10, 12), 14, true, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::testing::Driver* d = &driver;
    retention.clear();
    SecurityPlayerPrefs::DeleteAll();
    SecurityPlayerPrefs::SetInt("continuityCount", c.streak);
    if (c.claim) {
      d->SetWallClock(system_clock::time_point(*c.claim));
      clock->SetDailyReward();
    }
    d->SetWallClock(system_clock::time_point(c.check));
    const auto a = Answer(NtpSeconds(c.check), 0);
    FakeTimeServer server(std::vector<std::uint8_t>(a.begin(), a.end()));
    clock->Init();
    ASSERT_TRUE(clock->netTime());
    EXPECT_EQ(clock->IsDailyReward(), c.due);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("continuityCount", -1), c.streakAfter);
    const bool event = c.due && c.streakAfter >= 3 && c.streakAfter <= 14;
    EXPECT_EQ(retention, event ? std::vector<int>{c.streakAfter} : std::vector<int>{});
  }
}

TEST_F(TimeManagerTest, DailyRewardIsStoredAsIsoUtcText) {
  driver.SetWallClock(system_clock::time_point(At(2026y / 12 / 31, 23, 50, 5, 120)));
  clock->SetDailyReward();
  EXPECT_EQ(SecurityPlayerPrefs::GetString("dailyreward"), "2026-12-31T23:50:05.120Z");
  TimeManager* other = host::GameObject::Create("other")->AddComponent<TimeManager>();
  other->Init();
  EXPECT_EQ(other->dailyReward(), At(2026y / 12 / 31, 23, 50, 5, 120));
  // What does not parse reads as never claimed.
  for (const char* text : {"", "12/31/2026 11:50:05 PM", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z",
                           "2026-01-01T00:00:00", "2026-01-01T24:00:00Z", "2026-01-01T00:00:00.Z", "2026-01-01"}) {
    SecurityPlayerPrefs::SetString("dailyreward", text);
    other->Init();
    EXPECT_EQ(other->dailyReward(), TimeManager::kMinDate) << text;
  }
  EXPECT_EQ(TimeManager::ParseIso("0001-01-01T00:00:00Z"), TimeManager::kMinDate);
  EXPECT_EQ(TimeManager::ParseIso("2026-01-01T00:00:00.5Z"), At(2026y / 1 / 1, 0, 0, 0, 500));
}

TEST_F(TimeManagerTest, AdRemovalRateAndHotTimeBounds) {
  clock->Init();
  for (int i = 0; i < 5; ++i) clock->ShowInterstitial();
  EXPECT_FALSE(clock->IsAdRemove());
  clock->ShowInterstitial();
  EXPECT_TRUE(clock->IsAdRemove());
  clock->SetAdRemove(true);
  for (int i = 0; i < 10; ++i) clock->SetAdRemove(false);
  EXPECT_FALSE(clock->IsAdRemove());  // offered once a run

  EXPECT_TRUE(clock->IsRateStage(24));
  EXPECT_FALSE(clock->IsRateStage(23));
  clock->SetRateStage();
  EXPECT_FALSE(clock->IsRateStage(73));
  EXPECT_TRUE(clock->IsRateStage(74));
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("ratestage", 0), 74);

  const std::pair<DateTime, bool> hours[] = {
      {At(2026y / 5 / 1, 9, 59, 59), false}, {At(2026y / 5 / 1, 10, 0), true},   {At(2026y / 5 / 1, 13, 59), true},
      {At(2026y / 5 / 1, 14, 0), false},     {At(2026y / 5 / 1, 19, 59), false}, {At(2026y / 5 / 1, 20, 0), true},
      {At(2026y / 5 / 1, 23, 59, 59), true}, {At(2026y / 5 / 2, 0, 0), false},
  };
  for (const auto& [t, hot] : hours) {
    driver.SetWallClock(system_clock::time_point(t));
    EXPECT_EQ(clock->IsHotTime(), hot) << TimeManager::FormatIso(t);
  }
}

TEST_F(TimeManagerTest, CoolDownsLastTwoMinutesAndTheListenerEndsOnFalse) {
  clock->Init();
  EXPECT_FALSE(clock->IsAdRewardCoolTime());
  EXPECT_FALSE(clock->IsInterstitialCoolTime());
  std::vector<std::pair<bool, double>> told;
  const auto token = TimeManager::SubscribeAdRewardCoolUpdate(
      [&told](bool running, TimeManager::TimeSpan remaining) { told.emplace_back(running, remaining.count()); });
  clock->SetAdRewardCoolTime();
  clock->SetInterstitialCoolTime();
  ASSERT_EQ(told.size(), 1u);  // told at once
  EXPECT_TRUE(told[0].first);
  EXPECT_NEAR(told[0].second, 120.0, 0.05);
  driver.Step(60);
  EXPECT_EQ(told.size(), 61u);  // once a frame
  EXPECT_NEAR(told.back().second, 119.0, 0.05);
  EXPECT_TRUE(clock->IsAdRewardCoolTime());
  EXPECT_TRUE(clock->IsInterstitialCoolTime());
  driver.Advance(119.5f);
  EXPECT_FALSE(clock->IsAdRewardCoolTime());
  EXPECT_FALSE(clock->IsInterstitialCoolTime());
  ASSERT_FALSE(told.empty());
  EXPECT_FALSE(told.back().first);
  EXPECT_LE(told.back().second, 0.0);
  EXPECT_TRUE(told[told.size() - 2].first);
  const std::size_t count = told.size();
  driver.Step(10);
  EXPECT_EQ(told.size(), count);  // the routine ended
  TimeManager::UnsubscribeAdRewardCoolUpdate(token);
  clock->SetAdRewardCoolTime();
  EXPECT_EQ(told.size(), count);
}

TEST_F(TimeManagerTest, KeptAcrossSceneLoads) {
  host::SceneManager::RegisterScene("Next", [] { host::GameObject::Create("thing"); });
  driver.LoadScene("Next");
  EXPECT_EQ(TimeManager::Instance(), clock);
  EXPECT_EQ(TimeManager::GetOrCreate(), clock);
  EXPECT_EQ(TimeManager::SwapEndianness(0x11223344u), 0x44332211u);
}

}  // namespace
