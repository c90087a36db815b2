// The ad stand-in: loads and ends reported from the client's own thread, the countdown's reward
// rules and their switches, the record, and a record that cannot be written failing the request.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../../frame/TempFolder.h"
#include "host/clients/AdClient.h"
#include "host/clients/ClientRecord.h"
#include "host/clients/ClientSwitches.h"
#include "host/testing/Driver.h"

namespace {

using host::AdClient;

// What the listener heard, in order, from whichever thread.
struct Heard {
  std::mutex mutex;
  std::vector<std::string> events;
  std::atomic<bool> offFrameThread{false};

  void Add(std::string e) {
    if (std::this_thread::get_id() != frameThread) offFrameThread = true;
    std::lock_guard lock(mutex);
    events.push_back(std::move(e));
  }
  std::vector<std::string> Get() {
    std::lock_guard lock(mutex);
    return events;
  }
  // Waits (bounded) until `count` reports have come.
  bool WaitFor(std::size_t count) {
    for (int i = 0; i < 500; ++i) {
      if (Get().size() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  std::thread::id frameThread = std::this_thread::get_id();
};

AdClient::Listener ListenTo(Heard& heard) {
  return {[&heard](bool ok, const std::string& error) { heard.Add(ok ? "loaded" : "failed:" + error); },
          [&heard] { heard.Add("reward"); }, [&heard] { heard.Add("close"); },
          [&heard](std::int64_t micros, const std::string& currency) {
            heard.Add("paid:" + std::to_string(micros) + currency);
          }};
}

AdClient::AdId LoadNow(AdClient::Format format, Heard& heard) {
  const AdClient::AdId id = AdClient::Load(format, "unit", ListenTo(heard));
  EXPECT_TRUE(heard.WaitFor(1));
  return id;
}

TEST(AdClientTest, RewardedEndsAsTheSwitchesSay) {
  struct Case {
    const char* name;
    const char* switchOn;
    bool closeEarly;
    std::vector<std::string> after;  // reports after "loaded"
  } cases[] = {
      {"full countdown", nullptr, false, {"paid:1234567USD", "reward", "close"}},
      {"no reward", "ad-no-reward", false, {"paid:1234567USD", "close"}},
      {"late reward", "ad-late-reward", false, {"paid:1234567USD", "close", "reward"}},
      {"closed early", nullptr, true, {"paid:1234567USD", "close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Heard heard;  // outlives the driver, whose reset stops the client's thread
    host::testing::Driver driver;
    AdClient::Configure({0.0, c.closeEarly ? 60.0 : 0.0, 1234567, "USD"});
    if (c.switchOn) {
      ASSERT_TRUE(host::ClientSwitches::Set(c.switchOn));
    }
    const auto id = LoadNow(AdClient::Format::Rewarded, heard);
    ASSERT_TRUE(AdClient::CanShow(id));
    ASSERT_TRUE(AdClient::Show(id));
    EXPECT_FALSE(AdClient::CanShow(id)) << "a shown ad is spent";
    if (c.closeEarly) {
      ASSERT_TRUE(AdClient::Current().has_value());
      EXPECT_GT(AdClient::Current()->secondsLeft, 1.0);
      AdClient::CloseCurrent();
    }
    ASSERT_TRUE(heard.WaitFor(1 + c.after.size()));
    std::vector<std::string> expected{"loaded"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(heard.Get(), expected);
    EXPECT_TRUE(heard.offFrameThread) << "reports come from the client's thread";
    EXPECT_FALSE(AdClient::Current().has_value());
  }
}

// Settle waits for every report already due (so the next frame's drain sees them), not for one
// still to come.
TEST(AdClientTest, SettleWaitsForTheReportsDueNow) {
  Heard heard, later;
  host::testing::Driver driver;
  AdClient::Configure({0.0, 0.0, 5, "USD"});
  const auto id = AdClient::Load(AdClient::Format::Rewarded, "unit", ListenTo(heard));
  AdClient::Settle();
  EXPECT_EQ(heard.Get(), std::vector<std::string>{"loaded"});
  ASSERT_TRUE(AdClient::Show(id));
  AdClient::Settle();
  EXPECT_EQ(heard.Get(), (std::vector<std::string>{"loaded", "paid:5USD", "reward", "close"}));
  AdClient::Configure({60.0, 0.0, 0, "USD"});
  AdClient::Load(AdClient::Format::Interstitial, "unit", ListenTo(later));
  AdClient::Settle();
  EXPECT_TRUE(later.Get().empty()) << "a load a minute away is not waited for";
}

TEST(AdClientTest, FailuresAndDeclinesAreReportedNotShown) {
  Heard failed, declined;
  host::testing::Driver driver;
  AdClient::Configure({0.0, 0.0, 0, "USD"});
  ASSERT_TRUE(host::ClientSwitches::Set("ad-load-fails"));
  const auto id = LoadNow(AdClient::Format::Interstitial, failed);
  EXPECT_EQ(failed.Get()[0].rfind("failed:", 0), 0u);
  EXPECT_FALSE(AdClient::Show(id));

  host::ClientSwitches::Set("ad-load-fails", false);
  host::ClientSwitches::Set("ad-show-declined");
  const auto second = LoadNow(AdClient::Format::Interstitial, declined);
  EXPECT_FALSE(AdClient::Show(second));
  EXPECT_TRUE(AdClient::CanShow(second)) << "a declined show keeps the ad";
  EXPECT_FALSE(host::ClientSwitches::Set("no-such-switch"));
}

TEST(AdClientTest, OneFullScreenAdAtATimeAndBannersReportTheirHeights) {
  Heard a, b, top, bottom;
  host::testing::Driver driver;
  AdClient::Configure({0.0, 60.0, 0, "USD"});
  const auto first = LoadNow(AdClient::Format::Interstitial, a);
  const auto second = LoadNow(AdClient::Format::Rewarded, b);
  ASSERT_TRUE(AdClient::Show(first));
  EXPECT_FALSE(AdClient::Show(second));
  AdClient::Destroy(first);
  ASSERT_TRUE(a.WaitFor(3));
  EXPECT_EQ(a.Get().back(), "close") << "destroying the ad up closes it";

  const auto strip = LoadNow(AdClient::Format::TopBanner, top);
  const auto box = LoadNow(AdClient::Format::BottomBanner, bottom);
  EXPECT_EQ(AdClient::HeightPx(strip, 540), 77);
  EXPECT_EQ(AdClient::HeightPx(strip, 1440), 90);
  EXPECT_EQ(AdClient::HeightPx(box, 540), 250);
  ASSERT_TRUE(AdClient::Show(strip));
  EXPECT_TRUE(AdClient::IsVisible(strip));
  AdClient::Hide(strip);
  EXPECT_FALSE(AdClient::IsVisible(strip));
}

// The client answers "nothing shows" without its lock; that answer must follow every way an ad
// starts and stops showing, however they interleave.
TEST(AdClientTest, WhatShowsIsSeenThroughEveryShowHideAndDestroy) {
  Heard top, bottom, full;
  host::testing::Driver driver;
  AdClient::Configure({0.0, 60.0, 0, "USD"});
  const auto strip = LoadNow(AdClient::Format::TopBanner, top);
  const auto box = LoadNow(AdClient::Format::BottomBanner, bottom);
  const auto ad = LoadNow(AdClient::Format::Interstitial, full);
  ASSERT_TRUE(AdClient::Show(strip));
  ASSERT_TRUE(AdClient::Show(strip));  // shown twice, hidden once: hidden
  ASSERT_TRUE(AdClient::Show(box));
  AdClient::Hide(strip);
  AdClient::Hide(strip);
  EXPECT_FALSE(AdClient::IsVisible(strip));
  EXPECT_TRUE(AdClient::IsVisible(box)) << "hiding one banner twice leaves the other shown";
  AdClient::Destroy(box);
  EXPECT_FALSE(AdClient::IsVisible(box));
  EXPECT_FALSE(AdClient::Current().has_value());
  ASSERT_TRUE(AdClient::Show(ad));
  EXPECT_TRUE(AdClient::Current().has_value());
  ASSERT_TRUE(AdClient::Show(strip));
  AdClient::Hide(strip);
  EXPECT_TRUE(AdClient::Current().has_value()) << "a banner hidden leaves the full-screen ad up";
  AdClient::CloseCurrent();
  ASSERT_TRUE(full.WaitFor(3));
  EXPECT_FALSE(AdClient::Current().has_value());
  ASSERT_TRUE(AdClient::Show(strip));
  EXPECT_TRUE(AdClient::IsVisible(strip)) << "after every ad went, a new show is seen";
  AdClient::Reset();
  EXPECT_FALSE(AdClient::IsVisible(strip));
}

TEST(AdClientTest, AResetWaitsForTheReportUnderWayDropsTheQueuedOnesAndTheClientGoesOn) {
  Heard stale, fresh;
  std::atomic<bool> started{false}, finished{false};
  host::testing::Driver driver;
  AdClient::Configure({0.0, 0.0, 0, "USD"});
  AdClient::Listener slow;
  slow.loaded = [&](bool, const std::string&) {
    started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished = true;
  };
  AdClient::Load(AdClient::Format::Interstitial, "unit", slow);
  for (int i = 0; i < 500 && !started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(started);
  AdClient::Configure({0.05, 0.0, 0, "USD"});
  AdClient::Load(AdClient::Format::Interstitial, "unit", ListenTo(stale));
  AdClient::Reset();
  EXPECT_TRUE(finished) << "the report under way ended before the reset returned";

  AdClient::Configure({0.0, 0.0, 0, "USD"});
  LoadNow(AdClient::Format::Interstitial, fresh);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // past the queued load's delay
  EXPECT_TRUE(stale.Get().empty()) << "a load queued before the reset is dropped";
  EXPECT_EQ(fresh.Get(), std::vector<std::string>{"loaded"});
}

TEST(AdClientTest, RequestsAreRecordedAndAnUnwritableRecordFailsTheLoad) {
  TempFolder folder;
  Heard heard, none;
  host::testing::Driver driver;
  AdClient::Configure({0.0, 0.0, 0, "USD"});
  host::ClientRecord::SetDataFolder(folder.path());
  const auto id = LoadNow(AdClient::Format::Interstitial, heard);
  ASSERT_TRUE(AdClient::Show(id));
  ASSERT_TRUE(heard.WaitFor(3));
  AdClient::Reset();
  std::ifstream in(folder.path() / "ads.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"({"event":"load","params":{"format":"interstitial","unit":"unit"}})");

  // A plain file where the data folder belongs.
  host::ClientRecord::SetDataFolder(folder.Write("file", "x"));
  EXPECT_EQ(AdClient::Load(AdClient::Format::Rewarded, "unit", ListenTo(none)), 0u);
  EXPECT_TRUE(driver.HasLog("AdClient: "));
}

}  // namespace
