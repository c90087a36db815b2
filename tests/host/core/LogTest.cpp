#include "host/core/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "host/testing/Driver.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(Log, SubscribersSeeEveryLevelUntilUnsubscribed) {
  host::Log::SetEcho(false);
  std::vector<host::LogMessage> seen;
  const auto token = host::Log::Subscribe([&](const host::LogMessage& m) { seen.push_back(m); });
  host::Log::Info("one");
  host::Log::Error("two");
  host::Log::Write(host::LogType::Assert, "three");
  host::Log::Unsubscribe(token);
  host::Log::Warning("after");

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, host::LogType::Log);
  EXPECT_EQ(seen[1].type, host::LogType::Error);
  EXPECT_EQ(seen[2].message, "three");
  host::Log::SetEcho(true);
}

TEST(Log, AcceptsMessagesFromManyThreads) {
  host::Log::SetEcho(false);
  // Atomic because the subscriber may run on several worker threads at once.
  std::atomic<int> count{0};
  const auto token = host::Log::Subscribe([&](const host::LogMessage&) { ++count; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) host::Log::Info("worker");
    });
  // All writers must be done before the subscriber is removed, or the total would fall short of 8
  // * 200.
  for (auto& t : threads) t.join();
  host::Log::Unsubscribe(token);
  EXPECT_EQ(count.load(), 1600);
  host::Log::SetEcho(true);
}

TEST(Log, FrameSubscribersHearOtherThreadsInOrderOnTheNextFrame) {
  host::testing::Driver driver;
  std::vector<std::string> seen;
  const auto token = host::Log::SubscribeOnFrame([&](const host::LogMessage& m) { seen.push_back(m.message); });
  std::thread([] {
    for (int i = 0; i < 100; ++i) host::Log::Info("w" + std::to_string(i));
  }).join();
  EXPECT_TRUE(seen.empty());
  host::Log::Info("here");  // the frame thread's own message goes at once
  EXPECT_EQ(seen, std::vector<std::string>{"here"});
  driver.Step();
  ASSERT_EQ(seen.size(), 101u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i) + 1], "w" + std::to_string(i));
  host::Log::UnsubscribeOnFrame(token);
}

TEST(Log, AMessageWrittenByAFrameSubscriberFollowsTheCurrentOne) {
  host::testing::Driver driver;
  std::vector<std::string> seen;
  const auto first = host::Log::SubscribeOnFrame([&](const host::LogMessage& m) {
    seen.push_back("a:" + m.message);
    if (m.message == "one") host::Log::Info("two");
  });
  const auto second = host::Log::SubscribeOnFrame([&](const host::LogMessage& m) { seen.push_back("b:" + m.message); });
  host::Log::Info("one");
  EXPECT_EQ(seen, (std::vector<std::string>{"a:one", "b:one", "a:two", "b:two"}));
  host::Log::UnsubscribeOnFrame(first);
  host::Log::UnsubscribeOnFrame(second);
  // Unsubscribed: what another thread still queued is dropped.
  std::thread([] { host::Log::Info("late"); }).join();
  driver.Step();
  EXPECT_EQ(seen.size(), 4u);
}

TEST(Log, ErrorsCarryTheWritersStack) {
  host::testing::Driver driver;
  host::Log::Error("bad");
  host::Log::Info("fine");
  ASSERT_EQ(driver.logs().size(), 2u);
  EXPECT_NE(driver.logs()[0].stackTrace.find('\n'), std::string::npos);
  EXPECT_TRUE(driver.logs()[1].stackTrace.empty());
}

}  // namespace
