// brillora-report against the test tracker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/fixtures/FakeTracker.h"
#include "tests/services/ReportRig.h"
#include "tests/tools/RunCommand.h"

#ifdef BRILLORA_REPORT
namespace {

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct ToolRun {
  FakeTracker tracker;
  // One file per test: ctest runs the tests side by side.
  std::filesystem::path settings =
      std::filesystem::temp_directory_path() /
      ("brillora-report-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
       std::to_string(::getpid()) + ".json");

  CommandResult Run(const std::string& args) {
    std::ofstream(settings) << R"({"report_tracker_url": ")" << tracker.url()
                            << R"(", "report_server_ip": "127.0.0.1",)"
                            << R"( "report_api_key": ")" << kTestKey << R"(", "report_timeout_s": 2})";
    return RunCommand(std::string(BRILLORA_REPORT) + " --settings '" + settings.string() + "' " + args + " 2>&1");
  }
  ~ToolRun() { std::filesystem::remove(settings); }
};

TEST(ReportTool, ReportsEachErrorInTurnAndPrintsTheLog) {
  ToolRun run;
  const CommandResult r = run.Run("--error 'Tile missing' --exception 'Null piece' --test-button");
  EXPECT_EQ(r.exit, 0) << r.out;
  EXPECT_EQ(Occurrences(r.out, "[Log] Complete report"), 3) << r.out;
  EXPECT_EQ(Occurrences(r.out, "[Log] send success"), 3) << r.out;
  EXPECT_NE(r.out.find("[Log] ## [ReportAuto] 테스트 버그"), std::string::npos) << r.out;
  EXPECT_EQ(run.tracker.requests("/issues.json").size(), 3u);
  EXPECT_EQ(r.out.find(kTestKey), std::string::npos);
  EXPECT_EQ(r.out.find(std::to_string(run.tracker.port())), std::string::npos);
}

TEST(ReportTool, ABurstReportsTheFirstErrorOnly) {
  ToolRun run;
  const CommandResult r = run.Run("--burst --error one --error two --error three");
  EXPECT_EQ(r.exit, 0) << r.out;
  EXPECT_EQ(Occurrences(r.out, "[Log] ## [ReportAuto] "), 1) << r.out;
  EXPECT_EQ(run.tracker.requests("/issues.json").size(), 1u);
}

TEST(ReportTool, BadSettingsGiveOneLine) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  const CommandResult r = RunCommand(std::string(BRILLORA_REPORT) + " --settings '" + folder + "' --error x 2>&1");
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(Occurrences(r.out, "\n"), 1) << r.out;
  EXPECT_NE(r.out.find("not a readable file"), std::string::npos) << r.out;
}

}  // namespace
#endif
