// The analytics stand-in: events reach the driver and the local log file, and a failing client
// drops them with a line instead of stopping the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/clients/Analytics.h"
#include "host/testing/Driver.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AnalyticsTest, EventsReachTheDriverAndTheLogFileInOrder) {
  // The process id keeps test runs going on at the same time apart. Removing the file first
  // matters because events are appended, and old lines would upset the count below.
  const auto file = std::filesystem::temp_directory_path() / ("brillora-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove(file);
  host::testing::Driver driver;
  host::Analytics::SetLogFile(file);
  // The driver keeps the raw value, while the file gets it JSON-escaped. The newline inside the
  // note therefore does not split the line, and one event stays one line.
  host::Analytics::LogEvent("Stage_00001_Start", {{"moves", "20"}, {"note", "a \"quoted\"\nline"}});
  // The bytes FF and FE never occur in valid UTF-8.
  host::Analytics::LogEvent("Bad", {{"text", "\xff\xfe"}});
  ASSERT_EQ(driver.analyticsEvents().size(), 2u);
  EXPECT_EQ(driver.analyticsEvents()[0].name, "Stage_00001_Start");
  EXPECT_EQ(driver.analyticsEvents()[0].parameters[1].second, "a \"quoted\"\nline");
  const std::string text = ReadAll(file);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "{\"event\":\"Stage_00001_Start\",\"params\":{\"moves\":\"20\",\"note\":\"a \\\"quoted\\\"\\nline\"}}\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << "bad UTF-8 is replaced, not lost";
  std::filesystem::remove(file);
}

TEST(AnalyticsTest, AFailingClientDropsEventsWithALineAndAFolderAsLogFileIsALine) {
  host::testing::Driver driver;
  host::Analytics::SetFailing(true);
  host::Analytics::LogEvent("Dropped");
  EXPECT_TRUE(driver.analyticsEvents().empty());
  EXPECT_TRUE(driver.HasLog("Analytics: Dropped: not sent"));
  host::Analytics::SetFailing(false);
  // A folder cannot be opened for appending. The event must still reach the driver, so a log file
  // that fails costs only the file's copy.
  host::Analytics::SetLogFile(std::filesystem::temp_directory_path());
  host::Analytics::LogEvent("Kept");
  EXPECT_EQ(driver.analyticsEvents().size(), 1u);
  EXPECT_TRUE(driver.HasLog("cannot append"));
}

TEST(AnalyticsTest, TheNextDriverStartsWithNoEventsNoFileAndNotFailing) {
  {
    // The inner scope destroys the first driver before the second is made. The failing flag is
    // static, so without a reset between the drivers "Second" would be dropped too.
    host::testing::Driver driver;
    host::Analytics::SetFailing(true);
    host::Analytics::LogEvent("First");
  }
  host::testing::Driver driver;
  host::Analytics::LogEvent("Second");
  ASSERT_EQ(driver.analyticsEvents().size(), 1u);
  EXPECT_EQ(driver.analyticsEvents()[0].name, "Second");
}

}  // namespace

namespace {

TEST(AnalyticsTest, AttributionEventsAndAdRevenueAreJsonLinesOfTheirOwnFile) {
  const auto file = std::filesystem::temp_directory_path() / ("brillora-attribution-" + std::to_string(::getpid()));
  std::filesystem::remove(file);
  host::testing::Driver driver;
  host::Analytics::SetAttributionFile(file);
  host::Analytics::TrackEvent("abc123", {{"stage", "5"}});
  host::Analytics::AdRevenue("admob_sdk", static_cast<double>(1234567 / 1000000.0f), "USD");
  EXPECT_TRUE(driver.analyticsEvents().empty()) << "attribution is not an analytics event";
  EXPECT_EQ(ReadAll(file),
            "{\"event\":\"abc123\",\"params\":{\"stage\":\"5\"}}\n"
            "{\"event\":\"adRevenue\",\"params\":{\"source\":\"admob_sdk\",\"revenue\":1.2345670461654663,"
            "\"currency\":\"USD\"}}\n");
  std::filesystem::remove(file);
}

}  // namespace
