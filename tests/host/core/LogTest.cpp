/*
 * Checks that a log subscriber receives messages of different levels in order, hears nothing after
 * its token is handed back, and misses none when eight threads write at once. Echo is a global
 * setting, so each test turns it off and back on.
 */
#include "host/core/Log.h"

#include <gtest/gtest.h>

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

}  // namespace
