// The automatic issue report against a tracker that answers as Redmine does.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "services/ErrorReportModule.h"
#include "services/LogWriter.h"
#include "services/RedmineReporter.h"
#include "tests/services/ReportRig.h"
#include "tests/tools/RunCommand.h"

namespace {

// Named by process, as ctest runs the tests side by side.
std::filesystem::path WriteTemp(const std::string& name, const std::string& bytes) {
  const auto path =
      std::filesystem::temp_directory_path() / ("brillora-report-test-" + std::to_string(::getpid()) + "-" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Info-ZIP's reading of the archive's one entry.
std::string Unzip(const std::string& archive, const std::string& entry, const std::string& password = "") {
  const auto path = WriteTemp("archive.zip", archive);
  const std::string pass = password.empty() ? "" : " -P '" + password + "'";
  const CommandResult r = RunCommand("unzip -p" + pass + " '" + path.string() + "' '" + entry + "' 2>/dev/null");
  std::filesystem::remove(path);
  return r.exit == 0 ? r.out : "<unzip failed>";
}

struct Decoded {
  int width = 0, height = 0;
};

Decoded DecodeJpeg(const std::string& bytes) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  Decoded d;
  if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
    jpeg_start_decompress(&info);
    std::vector<unsigned char> row(static_cast<std::size_t>(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
      unsigned char* p = row.data();
      jpeg_read_scanlines(&info, &p, 1);
    }
    d = {static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  return d;
}

std::string JsonText(const std::string& s) {
  return nlohmann::json(s).dump().substr(1, nlohmann::json(s).dump().size() - 2);
}

TEST(IssueReport, AnErrorBecomesThreeRequestsInOrderWithTheKeyOnlyInTheHeader) {
  ReportRig rig;
  host::Log::Error("Board failed to settle");
  ASSERT_TRUE(rig.WaitForReports(1));

  const auto requests = rig.tracker.requests();
  ASSERT_EQ(requests.size(), 3u);
  const char* targets[] = {"/uploads.json", "/uploads.json", "/issues.json"};
  const char* types[] = {"application/octet-stream", "application/octet-stream", "application/json"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(requests[i].method, "POST");
    EXPECT_EQ(requests[i].target, targets[i]);
    EXPECT_EQ(requests[i].headers.at("content-type"), types[i]);
    EXPECT_EQ(requests[i].headers.at("x-redmine-api-key"), kTestKey);
    EXPECT_EQ(requests[i].body.find(kTestKey), std::string::npos);
  }
  // The log archive holds the deep log as it stood when the error came.
  const std::string log = Unzip(requests[0].body, "deepLog.txt");
  EXPECT_NE(log.find("\tError\tBoard failed to settle\t"), std::string::npos);
  EXPECT_TRUE(Zorv::Modules::ErrorReportModule::Instance);
  EXPECT_TRUE(LogWriter::Instance->GetDeepLog().starts_with(log));
  const Decoded shot = DecodeJpeg(requests[1].body);
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);

  const auto issue = nlohmann::json::parse(requests[2].body)["issue"];
  EXPECT_EQ(issue["subject"], "Board failed to settle - LastRepoterName");
  EXPECT_EQ(issue["uploads"][0]["token"], "1.5eed0001");
  EXPECT_EQ(issue["uploads"][1]["token"], "2.5eed0002");

  for (const char* line : {"## [ReportAuto] Board failed to settle", "Upload success : deepLog.zip",
                           "Upload success : screenshot.jpg", "send success"})
    EXPECT_EQ(rig.Count(line), 1) << line;
  // Neither the key nor the tracker's address is ever logged, nor kept in the deep log.
  const std::string port = std::to_string(rig.tracker.port());
  for (const auto& m : rig.driver.logs()) {
    EXPECT_EQ(m.message.find(kTestKey), std::string::npos) << m.message;
    EXPECT_EQ(m.message.find(port), std::string::npos) << m.message;
  }
  EXPECT_EQ(LogWriter::Instance->GetDeepLog().find(kTestKey), std::string::npos);
}

TEST(IssueReport, TheIssueBodyIsExactlyWhatTheTrackerExpects) {
  ReportRig rig;
  rig.driver.SetLanguage("ko");
  Zorv::Modules::ErrorReportModule::Instance->ReportAuto("Boom \"here\"", "at Board.Step()\nat Frame.Step()");
  ASSERT_TRUE(rig.WaitForReports(1));
  const auto issues = rig.tracker.requests("/issues.json");
  ASSERT_EQ(issues.size(), 1u);
  std::string golden =
      R"({"issue":{"subject":"Boom \"here\" - LastRepoterName","project_id":"brillora",)"
      R"("description":"at Board.Step()\nat Frame.Step()\n\n{\"osversion\":\"@OS@\",\"version\":\"@VERSION@\",)"
      R"(\"report\":\"\",\"stack\":\"\",\"networkip\":\"\",\"localdate\":\"Korean\",\"deviceid\":\"<nulldeviceid>\"}",)"
      R"("uploads":[{"filename":"deepLog.zip","contenttype":"application/zip","description":"","token":"1.5eed0001"},)"
      R"({"filename":"screenshot.jpg","contenttype":"image/jpg","description":"","token":"2.5eed0002"}]}})";
  // The machine's own description, as it stands inside the description's text.
  golden.replace(golden.find("@OS@"), 4, JsonText(JsonText(LogWriter::OperatingSystem())));
  golden.replace(golden.find("@VERSION@"), 9, LogWriter::AppVersion());
  EXPECT_EQ(issues[0].body, golden);
}

// Whatever the tracker does, the report ends and the next new error is reported.
struct Failure {
  const char* name;
  void (*arrange)(FakeTracker&);
  bool screen;
  bool unreachable;
  int requests;         // of the first report
  const char* uploads;  // the issue's uploads, "" when no issue reached the tracker
  const char* warning;  // a warning the report logs, or ""
};

const Failure kFailures[] = {
    {"log upload refused",
     [](FakeTracker& t) {
       t.Queue("/uploads.json", {422, R"({"errors":["bad"]})", false});
       t.Queue("/uploads.json", {});
     },
     true, false, 3,
     R"([{"filename":"deepLog.zip","contenttype":"application/zip","description":"","token":""},)"
     R"({"filename":"screenshot.jpg","contenttype":"image/jpg","description":"","token":"1.5eed0001"}])",
     R"({"errors":["bad"]}-protocol error)"},
    {"screenshot upload refused",
     [](FakeTracker& t) {
       t.Queue("/uploads.json", {});
       t.Queue("/uploads.json", {500, "", false});
       t.Queue("/uploads.json", {});
     },
     true, false, 3,
     R"([{"filename":"deepLog.zip","contenttype":"application/zip","description":"","token":"1.5eed0001"}])",
     "-protocol error"},
    {"no screen to read", [](FakeTracker&) {}, false, false, 2,
     R"([{"filename":"deepLog.zip","contenttype":"application/zip","description":"","token":"1.5eed0001"}])", ""},
    {"upload reply unreadable",
     [](FakeTracker& t) {
       t.Queue("/uploads.json", {201, "<html>", false});
       t.Queue("/uploads.json", {});
     },
     true, false, 3,
     R"([{"filename":"deepLog.zip","contenttype":"application/zip","description":"","token":""},)"
     R"({"filename":"screenshot.jpg","contenttype":"image/jpg","description":"","token":"1.5eed0001"}])",
     "Upload reply unreadable : deepLog.zip"},
    {"issue refused",
     [](FakeTracker& t) {
       t.Queue("/issues.json", {422, R"({"errors":["Subject cannot be blank"]})", false});
       t.Queue("/issues.json", {});
     },
     true, false, 3, nullptr, R"({"errors":["Subject cannot be blank"]}-protocol error)"},
    {"tracker silent",
     [](FakeTracker& t) {
       t.Queue("/issues.json", {0, "", true});
       t.Queue("/issues.json", {});
     },
     true, false, 3, nullptr, "-connection error"},
    {"tracker unreachable", [](FakeTracker&) {}, true, true, 0, "", "-connection error"},
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class ReportFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(ReportFailure, EndsWithCompleteReportAndTheNextErrorIsReported) {
  const Failure& f = GetParam();
  ReportRig::Options o;
  o.screen = f.screen;
  o.timeout = "0.5";
  if (f.unreachable) o.trackerUrl = "http://127.0.0.1:" + std::to_string(UnusedLocalPort());
  ReportRig rig(o);
  f.arrange(rig.tracker);

  host::Log::Error("first failure");
  ASSERT_TRUE(rig.WaitForReports(1));
  const auto requests = rig.tracker.requests();
  ASSERT_EQ(static_cast<int>(requests.size()), f.requests);
  if (f.uploads && *f.uploads) {
    EXPECT_EQ(nlohmann::ordered_json::parse(requests.back().body)["issue"]["uploads"].dump(), f.uploads);
  }
  if (*f.warning) {
    bool warned = false;
    for (const auto& m : rig.driver.logs())
      warned = warned || (m.type == host::LogType::Warning && m.message == f.warning);
    EXPECT_TRUE(warned) << f.warning;
  }
  EXPECT_FALSE(Zorv::Modules::ErrorReportModule::Instance->isReporting);

  host::Log::Error("second failure");
  ASSERT_TRUE(rig.WaitForReports(2));
  EXPECT_EQ(rig.Count("## [ReportAuto] second failure"), 1);
}

INSTANTIATE_TEST_SUITE_P(Tracker, ReportFailure, ::testing::ValuesIn(kFailures), [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n)
    if (c == ' ') c = '_';
  return n;
});

TEST(IssueReport, OneReportAtATimeAndEachErrorOnce) {
  ReportRig rig;
  host::Log::Error("first");
  host::Log::Error("while busy");  // dropped for good
  host::Log::Error("first");       // already handled
  ASSERT_TRUE(rig.WaitForReports(1));
  host::Log::Error("while busy");
  host::Log::Exception("third");
  ASSERT_TRUE(rig.WaitForReports(2));
  rig.driver.Step(5);
  EXPECT_EQ(rig.tracker.requests("/issues.json").size(), 2u);
  EXPECT_EQ(rig.Count("## [ReportAuto] while busy"), 0);
  EXPECT_EQ(rig.Count("## [ReportAuto] third"), 1);
}

TEST(IssueReport, TheTestButtonPressedTwiceFilesOneIssue) {
  ReportRig rig;
  rig.report->OnClickTestReport();
  ASSERT_TRUE(rig.WaitForReports(1));
  rig.report->OnClickTestReport();
  rig.driver.Step(10);
  const auto issues = rig.tracker.requests("/issues.json");
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(issues[0].body)["issue"]["subject"], "테스트 버그 - LastRepoterName");
  EXPECT_EQ(rig.Count("Complete report"), 1);
}

TEST(IssueReport, AnAddressThatWouldSendTheKeyInTheClearSendsNothing) {
  ReportRig::Options o;
  o.trackerUrl = "http://192.0.2.7";
  ReportRig rig(o);
  host::Log::Error("boom");
  ASSERT_TRUE(rig.WaitForReports(1));
  rig.driver.Step(5);
  EXPECT_EQ(rig.Count(std::string(ErrorReporter::RedmineReporter::kRefusedAddress)), 1);
  EXPECT_EQ(rig.Count("Complete report"), 1);
  EXPECT_TRUE(rig.tracker.requests().empty());
}

TEST(IssueReport, WithoutTheReportObjectNothingIsKeptOrSent) {
  ReportRig::Options o;
  o.start = false;
  ReportRig rig(o);
  host::Log::Error("nobody listens");
  rig.driver.Step(30);
  EXPECT_EQ(host::GameObject::Find("ModuleManager"), nullptr);
  EXPECT_FALSE(LogWriter::Instance);
  EXPECT_TRUE(rig.tracker.requests().empty());
}

TEST(IssueReport, TheShippedSettingsSendNothing) {
  host::testing::Driver driver;
  ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
  EXPECT_EQ(host::Settings::Get("report_tracker_url", "unset"), "");
  EXPECT_EQ(host::Settings::Get("report_server_ip", "unset"), "");
  EXPECT_EQ(ErrorReporter::RedmineReporter::TimeoutSeconds(), 10);
  auto* report = host::GameObject::Create("TestErrorReport")->AddComponent<TestErrorReport>();
  driver.Step(5);
  ASSERT_TRUE(report->started());
  host::Log::Error("shipped build error");
  driver.Step(5);
  EXPECT_FALSE(driver.HasLog("## [ReportAuto]"));
  EXPECT_NE(LogWriter::Instance->GetDeepLog().find("shipped build error"), std::string::npos);
  host::Settings::Clear();
}

TEST(TrackerAddress, KeyTravelsOverHttpsOrToThisMachineOnly) {
  struct Case {
    const char* base;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"tracker.example.com", "https://tracker.example.com/issues.json"},
      {"tracker.example.com:8443/redmine/", "https://tracker.example.com:8443/redmine/issues.json"},
      {"https://tracker.example.com", "https://tracker.example.com/issues.json"},
      {"http://127.0.0.1:3000", "http://127.0.0.1:3000/issues.json"},
      {"http://127.1.2.3", "http://127.1.2.3/issues.json"},
      {"http://[::1]:3000", "http://[::1]:3000/issues.json"},
      {"http://localhost:3000", "http://localhost:3000/issues.json"},
      {"http://tracker.example.com", nullptr},
      {"http://10.0.0.5:3000", nullptr},
      {"http://127.0.0.1.example.com", nullptr},
      {"http://127.0.0.1@example.com", nullptr},
      {"http://[::2]", nullptr},
      {"ftp://tracker.example.com", nullptr},
      {"https://", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto url = ErrorReporter::RedmineReporter::Address(c.base, "/issues.json");
    if (c.expected) {
      EXPECT_EQ(url.value_or("<refused>"), c.expected) << c.base;
    } else {
      EXPECT_FALSE(url) << c.base;
    }
  }
}

TEST(ZipBuffer, APasswordOpensWithThatPasswordOnly) {
  host::Log::SetEcho(false);
  const std::string text(5000, 'a');
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto locked = ErrorReporter::RedmineReporter::ZipBuffer({bytes, text.size()}, "a.txt", "s3cret");
  const std::string archive(locked.begin(), locked.end());
  EXPECT_EQ(Unzip(archive, "a.txt", "s3cret"), text);
  EXPECT_EQ(Unzip(archive, "a.txt", "wrong"), "<unzip failed>");
  EXPECT_EQ(Unzip(archive, "a.txt"), "<unzip failed>");
  // Deflated at the highest level ("Defl:X" in Info-ZIP's listing).
  const auto path = WriteTemp("level.zip", archive);
  EXPECT_NE(RunCommand("unzip -v '" + path.string() + "'").out.find("Defl:X"), std::string::npos);
  std::filesystem::remove(path);
  host::Log::SetEcho(true);
}

TEST(RedmineReporter, PostsTheIssueAndCallsBackAlsoWhenRefused) {
  ReportRig rig;
  rig.tracker.Queue("/issues.json", {422, R"({"errors":["Project is invalid"]})", false});
  auto called = std::make_shared<int>(0);
  rig.report->StartCoroutine([called, setting = rig.report->internalRedmine]() -> host::Routine {
    ErrorReporter::ReportDocument d;
    d.subject = "S";
    d.reporterName = "R";
    d.desc = "D";
    d.attachments.emplace("a.txt", "content");
    std::function<void()> onDone = [called] { ++*called; };
    co_await ErrorReporter::RedmineReporter::DoReportCoroutine(setting, d, std::move(onDone));
  });
  ASSERT_TRUE(rig.StepUntil([called] { return *called > 0; }));
  const auto issues = rig.tracker.requests("/issues.json");
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].body, R"({"issue":{"subject":"S - R","project_id":"brillora","description":"D","uploads":[]}})");
  EXPECT_EQ(issues[0].headers.at("x-redmine-api-key"), kTestKey);
  EXPECT_EQ(*called, 1);
}

TEST(RedmineReporter, UploadFilePutsTheEscapedNameInTheAddress) {
  ReportRig rig;
  rig.tracker.Queue("/projects/brillora/files/new", {201, R"({"upload":{"id":"7","token":"7.abc"}})", false});
  auto list = std::make_shared<std::vector<ErrorReporter::Attachment>>();
  rig.report->StartCoroutine([list, setting = rig.report->internalRedmine]() -> host::Routine {
    std::vector<std::uint8_t> bytes(3, 7);
    co_await ErrorReporter::RedmineReporter::UploadFile(setting, "my log&1.zip", "application/zip", std::move(bytes),
                                                        list);
  });
  ASSERT_TRUE(rig.StepUntil([list] { return !list->empty(); }));
  const auto files = rig.tracker.requests("/projects/");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].target, "/projects/brillora/files/new?filename=my%20log%261.zip");
  EXPECT_EQ((*list)[0].token, "7.abc");
  EXPECT_EQ((*list)[0].contenttype, "application/zip");
}

}  // namespace
