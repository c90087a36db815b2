// Start-up to the first drawn world-map frame, for a returning player with no time server set: from
// the first start-up label ("TT-StartProcess1") to the end of the draw of the first frame in which
// the map is the current screen, on the real play scene drawn by the software renderer into a
// 1080 by 1920 offscreen surface. Reported as the count of frames (each step of start-up takes one)
// and the work those frames took, in milliseconds and as a share of the 16.7 ms frame; the costliest
// frame is named by the start-up step it ran.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/scenes/GameScene.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TimeManager.h"
#include "host/audio/AudioClip.h"
#include "host/core/Log.h"
#include "host/core/SceneManager.h"
#include "host/core/Time.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrameMs = 1000.0 / 60.0;

void BM_StartUpToFirstMapFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double frames = 0, workMs = 0, worstMs = 0, worstDrawMs = 0;
  std::string worstStep;
  for (auto _ : state) {
    state.PauseTiming();
    auto driver = std::make_unique<host::testing::Driver>();
    driver->SetScreenSize(kWidth, kHeight);
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    host::Settings::Set(TimeManager::kServerHostSetting, "");
    host::AudioClips::LoadFolder(std::filesystem::path(BRILLORA_RES_DIR) / "Sound");
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
    SecurityPlayerPrefs::SetInt("CurrentStage", 5);
    auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
    auto widgets = std::make_unique<host::sdl::WidgetDrawer>(*renderer);
    GameScene::Register();
    // The step each frame ran, and when the first one began.
    std::string step;
    int firstFrame = -1;
    Clock::time_point start{};
    const auto token = host::Log::Subscribe([&](const host::LogMessage& m) {
      if (!m.message.starts_with("TT-")) return;
      step = m.message;
      if (firstFrame < 0) {
        firstFrame = host::Time::frameCount();
        start = Clock::now();
      }
    });
    state.ResumeTiming();

    host::SceneManager::LoadScene(GameScene::kPlay);
    Clock::time_point end{};
    for (int f = 0; f < 600; ++f) {
      const auto t0 = Clock::now();
      driver->Step();
      const auto drawn = Clock::now();
      renderer->DrawScene();
      const auto t1 = Clock::now();
      if (firstFrame < 0) continue;
      const double ms = std::chrono::duration<double, std::milli>(t1 - (t0 > start ? t0 : start)).count();
      if (ms > worstMs) {
        worstMs = ms;
        worstDrawMs = std::chrono::duration<double, std::milli>(t1 - drawn).count();
        worstStep = step;
      }
      const GameManager* gm = GameManager::Instance();
      if (gm && gm->GetGameState() == GAMESTATE::WorldMap) {
        frames = host::Time::frameCount() - firstFrame + 1;
        end = t1;
        break;
      }
    }
    workMs = std::chrono::duration<double, std::milli>(end - start).count();

    state.PauseTiming();
    host::Log::Unsubscribe(token);
    widgets.reset();
    renderer.reset();
    driver.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["work_ms"] = workMs;
  state.counters["work_share_of_frame_%"] = 100.0 * workMs / kFrameMs;
  state.counters["costliest_frame_ms"] = worstMs;
  state.counters["costliest_frame_draw_ms"] = worstDrawMs;
  state.SetLabel("costliest frame: " + worstStep);
}
BENCHMARK(BM_StartUpToFirstMapFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
