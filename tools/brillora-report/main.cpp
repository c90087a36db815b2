// brillora-report: runs the game's issue reports headless and prints the log lines they give.
//
//   brillora-report [--settings FILE] [--error TEXT]... [--exception TEXT]... [--burst] [--test-button]
//
// It starts a scene holding the issue-report object on a 540 by 960 offscreen screen, then logs each
// --error and --exception in the order given, each once no report is in flight (with --burst all
// in the first frame), and presses the test button when asked. It steps frames until no report is
// in flight and exits 0; 1 when a report never ended; 2 on bad arguments or settings. The values of
// FILE (a JSON object) go over the game's settings, so it names the tracker to talk to; neither the
// tracker's address nor its key is ever printed.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/Application.h"
#include "host/core/Frame.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/testing/Driver.h"
#include "services/ErrorReportModule.h"
#include "services/RedmineReporter.h"
#include "services/TestErrorReport.h"

namespace {

constexpr const char* kUsage =
    "usage: brillora-report [--settings FILE] [--error TEXT]... [--exception TEXT]... [--burst] [--test-button]";

struct Event {
  host::LogType type;
  std::string text;
  bool button = false;
};

const char* Name(host::LogType type) {
  switch (type) {
    case host::LogType::Error: return "Error";
    case host::LogType::Assert: return "Assert";
    case host::LogType::Warning: return "Warning";
    case host::LogType::Log: return "Log";
    case host::LogType::Exception: return "Exception";
  }
  return "Log";
}

// The file's values over the game's settings; false with one line on stderr.
bool Overlay(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    std::fprintf(stderr, "brillora-report: %s: not a readable file\n", file.c_str());
    return false;
  }
  if (std::filesystem::file_size(file, ec) > (1u << 20)) {
    std::fprintf(stderr, "brillora-report: %s: larger than 1 MiB\n", file.c_str());
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || !json.is_object()) {
    std::fprintf(stderr, "brillora-report: %s: not a JSON object\n", file.c_str());
    return false;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      host::Settings::Set(key, value.get<std::string>());
    } else if (value.is_number() || value.is_boolean()) {
      host::Settings::Set(key, value.dump());
    } else {
      std::fprintf(stderr, "brillora-report: %s: \"%s\" is not a text, number or boolean\n", file.c_str(), key.c_str());
      return false;
    }
  }
  return true;
}

bool Reporting() {
  auto* reporter = Zorv::Modules::ErrorReportModule::Instance.get();
  return reporter && reporter->isReporting;
}

}  // namespace

int main(int argc, char** argv) {
  std::string settingsFile;
  std::vector<Event> events;
  bool burst = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::printf("%s\n", kUsage);
      return 0;
    } else if (arg == "--settings" && hasValue) {
      settingsFile = argv[++i];
    } else if (arg == "--error" && hasValue) {
      events.push_back({host::LogType::Error, argv[++i]});
    } else if (arg == "--exception" && hasValue) {
      events.push_back({host::LogType::Exception, argv[++i]});
    } else if (arg == "--burst") {
      burst = true;
    } else if (arg == "--test-button") {
      events.push_back({host::LogType::Log, "", true});
    } else {
      std::fprintf(stderr, "brillora-report: unknown option or missing value: %s\n%s\n", argv[i], kUsage);
      return 2;
    }
  }

  // The headless host, on the real clock and the system's language.
  host::testing::Driver driver;
  host::WallClock::UseSystemClock();
  host::Application::SetSystemLanguage({});
  const std::uint64_t printer = host::Log::Subscribe([](const host::LogMessage& m) {
    std::printf("[%s] %s\n", Name(m.type), m.message.c_str());
    std::fflush(stdout);
  });
  if (!host::Settings::Load(BRILLORA_DEFAULT_SETTINGS) || (!settingsFile.empty() && !Overlay(settingsFile))) {
    host::Log::Unsubscribe(printer);
    return 2;
  }

  std::unique_ptr<host::sdl::Renderer> screen = host::sdl::Renderer::CreateOffscreen(540, 960);
  if (!screen) return 2;
  host::Frame::SetRenderHook([r = screen.get()] { r->DrawScene(); });

  auto* report = host::GameObject::Create("TestErrorReport")->AddComponent<TestErrorReport>();
  // Real time passes between frames, so the tracker's answers come in while frames step.
  const auto step = [&driver] {
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  while (!report->started()) step();

  // Each report makes three requests, each bounded by the time-out.
  const double timeout = ErrorReporter::RedmineReporter::TimeoutSeconds();
  const auto waitIdle = [&]() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(3 * timeout + 10);
    while (Reporting()) {
      if (std::chrono::steady_clock::now() > end) return false;
      step();
    }
    return true;
  };
  int status = 0;
  for (const Event& e : events) {
    if (!burst && !waitIdle()) {
      status = 1;
      break;
    }
    if (e.button) {
      report->OnClickTestReport();
    } else {
      host::Log::Write(e.type, e.text);
    }
  }
  step();
  if (status == 0 && !waitIdle()) status = 1;
  if (status != 0) std::fprintf(stderr, "brillora-report: a report did not end\n");
  host::Log::Unsubscribe(printer);
  return status;
}
