// The deep log and which log messages become reports.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "host/core/Log.h"
#include "services/ErrorReportModule.h"
#include "services/LogWriter.h"
#include "tests/services/ReportRig.h"

namespace {

// Reports go to an address the rules refuse, so a forwarded error ends at once and sends nothing.
ReportRig::Options Offline() {
  ReportRig::Options o;
  o.screen = false;
  o.trackerUrl = "http://192.0.2.7";
  return o;
}

TEST(DeepLog, LinesAreStampedTypedAndTabbed) {
  ReportRig rig(Offline());
  rig.driver.SetWallClock(std::chrono::sys_days{std::chrono::year{2027} / 3 / 9} + std::chrono::hours{5} +
                              std::chrono::minutes{7} + std::chrono::seconds{2},
                          90);
  LogWriter::Instance->HandleLog("moves left 3", "", host::LogType::Warning);
  LogWriter::Instance->HandleLog("bad tile", "at A\nat B", host::LogType::Exception);
  const std::string log = LogWriter::Instance->GetDeepLog();
  EXPECT_NE(log.find("27-03 06:37:02\tWarning\tmoves left 3\t\n27-03 06:37:02\tException\tbad tile\tat A\nat B\n"),
            std::string::npos);
}

// Each line is "26-01 00:00:00\tLog\t<text>\t" (20 characters and the text) plus a line break.
TEST(DeepLog, BuffersSwapWhenALineWouldBringTheCurrentOneTo200000) {
  struct Case {
    std::size_t total;  // the current buffer's length plus the new line's
    bool swaps;
  } cases[] = {{199999, false}, {200000, true}};
  for (const Case& c : cases) {
    ReportRig rig(Offline());
    LogWriter& w = *LogWriter::Instance;
    // Start from an empty current buffer: fill it past the limit once, then twice to empty both.
    w.HandleLog(std::string(LogWriter::logLimit, 'x'), "", host::LogType::Log);
    w.HandleLog(std::string(LogWriter::logLimit, 'y'), "", host::LogType::Log);
    w.HandleLog("z", "", host::LogType::Log);  // swaps: current holds only "z"
    const std::size_t current = 20 + 1 + 1;    // the "z" line with its break
    w.HandleLog(std::string(c.total - current - 20, 'q'), "", host::LogType::Log);
    const std::string after = w.GetDeepLog();
    const bool yLineKept = after.find(std::string(100, 'y')) != std::string::npos;
    EXPECT_EQ(!yLineKept, c.swaps) << c.total;
    EXPECT_TRUE(after.ends_with(std::string(50, 'q') + "\t\n"));
    // Oldest first: the previous buffer's text comes before the current one's.
    EXPECT_LT(after.find("\tz\t"), after.find("\tqqq"));
  }
}

TEST(DeepLog, ForwardsOnlyNewErrorsThatPassTheFilters) {
  struct Case {
    const char* name;
    host::LogType type;
    const char* message;
    bool urlSet;
    bool reported;
  } cases[] = {
      {"error", host::LogType::Error, "tile missing", true, true},
      {"exception", host::LogType::Exception, "null piece", true, true},
      {"warning", host::LogType::Warning, "slow frame", true, false},
      {"plain log", host::LogType::Log, "stage 3", true, false},
      {"assert", host::LogType::Assert, "count >= 0", true, false},
      {"marked not to send", host::LogType::Error, "[DONTSEND] cloud busy", true, false},
      {"filtered", host::LogType::Error, "x: Screen position out of view frustum (3)", true, false},
      {"no report address", host::LogType::Error, "tile missing", false, false},
  };
  for (const Case& c : cases) {
    ReportRig rig(Offline());
    if (!c.urlSet) LogWriter::Instance->SetReportUrl("");
    host::Log::Write(c.type, c.message);
    rig.driver.Step(3);
    EXPECT_EQ(rig.Count(std::string("## [ReportAuto] ") + c.message), c.reported ? 1 : 0) << c.name;
    // Kept in the deep log either way.
    EXPECT_NE(LogWriter::Instance->GetDeepLog().find(c.message), std::string::npos) << c.name;
  }
}

TEST(DeepLog, TheSameMessageIsForwardedOnceWhateverItsStack) {
  ReportRig rig(Offline());
  LogWriter::Instance->HandleLog("tile missing", "at A", host::LogType::Error);
  ASSERT_TRUE(rig.WaitForReports(1));
  LogWriter::Instance->HandleLog("tile missing", "at B", host::LogType::Error);
  rig.driver.Step(5);
  EXPECT_EQ(rig.Count("## [ReportAuto] tile missing"), 1);
}

TEST(DeepLog, MessagesFromAnotherThreadArriveOnTheFrameThreadInOrder) {
  ReportRig rig(Offline());
  std::thread([] {
    for (int i = 0; i < 50; ++i) host::Log::Info("worker " + std::to_string(i));
  }).join();
  EXPECT_EQ(LogWriter::Instance->GetDeepLog().find("worker 0"), std::string::npos);  // not yet: queued
  rig.driver.Step();
  const std::string log = LogWriter::Instance->GetDeepLog();
  std::size_t at = 0;
  for (int i = 0; i < 50; ++i) {
    const std::size_t next = log.find("\tworker " + std::to_string(i) + "\t", at);
    ASSERT_NE(next, std::string::npos) << i;
    at = next;
  }
}

}  // namespace
