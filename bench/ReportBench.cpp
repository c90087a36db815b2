// One issue report with a full deep log (2 x 200,000 characters), a 540 by 960 screenshot and the
// log zipped at level 9, against a tracker on this machine. The frame thread's cost is its CPU time
// inside the frames the report spans, less the cost of as many idle frames; it is printed as a
// share of the 16.7 ms frame. The worker's figure is the work handed to it (the JPEG, the zip and
// the environment record), timed alone.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "host/core/Frame.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/testing/Driver.h"
#include "host/view/ScreenCapture.h"
#include "services/ErrorReportModule.h"
#include "services/LogWriter.h"
#include "services/TestErrorReport.h"
#include "tests/fixtures/FakeTracker.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Rig {
  host::testing::Driver driver;
  FakeTracker tracker;
  std::unique_ptr<host::sdl::Renderer> screen = host::sdl::Renderer::CreateOffscreen(540, 960);
  Rig() {
    host::Settings::Set("report_tracker_url", tracker.url());
    host::Settings::Set("report_server_ip", "127.0.0.1");
    host::Settings::Set("report_api_key", "bench");
    auto* report = host::GameObject::Create("TestErrorReport")->AddComponent<TestErrorReport>();
    while (!report->started()) driver.Step();
    // A full deep log: lines of 201 characters until the current buffer, after two swaps, is all
    // but full again, so both buffers hold about 200,000.
    const std::string line(180, 'l');
    for (int i = 0; i < 3 * LogWriter::logLimit / 201 - 10; ++i)
      LogWriter::Instance->HandleLog(line, "", host::LogType::Log);
  }
  ~Rig() { host::Settings::Clear(); }
};

void BM_ReportFrameThread(benchmark::State& state) {
  Rig rig;
  // What an idle frame costs here, to take out of the report's frames.
  const double idleStart = ThreadCpuSeconds();
  for (int i = 0; i < 200; ++i) rig.driver.Step();
  const double idleFrame = (ThreadCpuSeconds() - idleStart) / 200;
  int n = 0;
  double frames = 0, total = 0, worst = 0;
  for (auto _ : state) {
    auto* reporter = Zorv::Modules::ErrorReportModule::Instance.get();
    const double start = ThreadCpuSeconds();
    reporter->ReportAuto("bench report " + std::to_string(n++), "at Bench");
    double cpu = ThreadCpuSeconds() - start;
    int stepped = 0;
    while (reporter->isReporting) {
      const double before = ThreadCpuSeconds();
      rig.driver.Step();
      const double spent = ThreadCpuSeconds() - before - idleFrame;
      cpu += spent;
      worst = std::max(worst, spent);
      ++stepped;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    frames += stepped;
    total += cpu;
    state.SetIterationTime(cpu);
  }
  state.counters["frame_share"] = benchmark::Counter(total / n / kFrame);
  state.counters["worst_frame_ms"] = benchmark::Counter(worst * 1e3);
  state.counters["frames_per_report"] = benchmark::Counter(frames / static_cast<double>(n));
  state.counters["idle_frame_us"] = benchmark::Counter(idleFrame * 1e6);
  state.SetLabel("frame-thread CPU per report, frame_share of one 16.7 ms frame");
}
BENCHMARK(BM_ReportFrameThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The two reads the frame thread does at the end of the report's first frame, apart.
void BM_ReportFrameReads(benchmark::State& state) {
  Rig rig;
  const bool screen = state.range(0) == 0;
  for (auto _ : state) {
    if (screen) {
      benchmark::DoNotOptimize(host::ScreenCapture::Read());
    } else {
      benchmark::DoNotOptimize(LogWriter::Instance->GetDeepLog());
    }
  }
  state.SetLabel(screen ? "screen read 540x960 RGB" : "deep log copy 2 x 200,000");
}
BENCHMARK(BM_ReportFrameReads)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The worker's share: the same calls the report hands over, on the same data.
void BM_ReportWorker(benchmark::State& state) {
  Rig rig;
  const host::RgbImage image = host::ScreenCapture::Read();
  const auto encoder = host::ScreenCapture::Encoder();
  const std::string log = LogWriter::Instance->GetDeepLog();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto jpeg = encoder(image, 25);
    const auto zip = Zorv::Modules::ErrorReportModule::ZipBuffer(
        {reinterpret_cast<const std::uint8_t*>(log.data()), log.size()}, "deepLog.txt", "");
    const std::string env = LogWriter::Instance->GetEnvString("", "", "", "English").ToJson();
    bytes = jpeg.size() + zip.size() + env.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["deep_log_chars"] = benchmark::Counter(static_cast<double>(log.size()));
  state.counters["sent_bytes"] = benchmark::Counter(static_cast<double>(bytes));
}
BENCHMARK(BM_ReportWorker)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
