#pragma once
// ReportRig: a headless host with the issue reports switched on, talking to a fake tracker on
// 127.0.0.1, and a 540 by 960 offscreen screen to capture.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "host/core/Frame.h"
#include "host/core/GameObject.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/testing/Driver.h"
#include "services/TestErrorReport.h"
#include "tests/fixtures/FakeTracker.h"

// Not a key of any tracker; the tests check it travels in the header alone.
inline constexpr const char* kTestKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c";

struct ReportRig {
  host::testing::Driver driver;
  FakeTracker tracker;
  std::unique_ptr<host::sdl::Renderer> renderer;
  TestErrorReport* report = nullptr;

  struct Options {
    bool screen = true;
    bool start = true;
    std::string trackerUrl;  // empty: the fake tracker
    std::string timeout = "5";
    std::string key = kTestKey;
  };

  ReportRig() : ReportRig(Options{}) {}
  explicit ReportRig(const Options& o) {
    host::Settings::Clear();
    host::Settings::Set("report_tracker_url", o.trackerUrl.empty() ? tracker.url() : o.trackerUrl);
    host::Settings::Set("report_server_ip", "127.0.0.1");
    host::Settings::Set("report_api_key", o.key);
    host::Settings::Set("report_timeout_s", o.timeout);
    if (o.screen) {
      renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
      host::Frame::SetRenderHook([r = renderer.get()] { r->DrawScene(); });
    }
    if (o.start) Start();
  }
  ~ReportRig() { host::Settings::Clear(); }

  void Start() {
    report = host::GameObject::Create("TestErrorReport")->AddComponent<TestErrorReport>();
    StepUntil([this] { return report->started(); });
  }

  // Steps frames (with a breath of real time, for the tracker's threads) until `done` or 20 s.
  bool StepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      driver.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }

  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& m : driver.logs()) n += m.message == text;
    return n;
  }
  // Waits until "Complete report" was logged `reports` times in all.
  bool WaitForReports(int reports) {
    return StepUntil([this, reports] { return Count("Complete report") >= reports; });
  }
};
