// Start-up as the game does it, to its first drawn frame: the resource folder and settings, the
// stage checked, the sound device opened (OpenAL Soft's null driver when there is no sound card)
// and every packed clip loaded, the renderer made (sprite book painted, fonts opened, atlas) at the
// window's 540 by 960, the play scene loaded and its first frame stepped and drawn. Reported as
// a count of 16.7 ms frames, whole and by part, and resident memory after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/scenes/GameScene.h"
#include "frame/DataManager.h"
#include "host/audio/AudioClip.h"
#include "host/audio/OpenALAudioBackend.h"
#include "host/core/Frame.h"
#include "host/core/SceneManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

void BM_StartUpToFirstDrawnFrame(benchmark::State& state) {
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  double total = 0, sound = 0, render = 0, scene = 0, first = 0;
  int clips = 0;
  for (auto _ : state) {
    host::testing::Driver driver;
    driver.SetScreenSize(540, 960);
    const double t0 = Now();
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    DataManager::LoadStage(1, 0);
    const double t1 = Now();
    host::OpenALAudioBackend::Install();
    clips = host::AudioClips::LoadFolder(std::filesystem::path(BRILLORA_RES_DIR) / "Sound");
    const double t2 = Now();
    auto renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
    host::sdl::WidgetDrawer widgets(*renderer);
    const double t3 = Now();
    GameScene::Register(1);
    host::SceneManager::LoadScene(GameScene::kPlay);
    const double t4 = Now();
    driver.Step();
    renderer->DrawScene();
    const double t5 = Now();
    total += t5 - t0;
    sound += t2 - t1;
    render += t3 - t2;
    scene += t4 - t3 + (t1 - t0);
    first += t5 - t4;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = total / n / kFrame;
  state.counters["sound_frames"] = sound / n / kFrame;
  state.counters["renderer_frames"] = render / n / kFrame;
  state.counters["stage_frames"] = scene / n / kFrame;
  state.counters["first_frame_frames"] = first / n / kFrame;
  state.counters["clips"] = clips;
  state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_StartUpToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
