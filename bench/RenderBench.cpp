// Drawing a real stage frame with the software renderer into a 1080 by 1920 offscreen surface: the
// window's stage scene on stage 2 (81 cells with floor and piece, holes, bread blocks, ice and lolly
// cages, wafer floors, the board's edge masks) waiting for a move, with the moves, score and goals
// drawn as text. Reported as the share of the 16.7 ms frame, whole and by part, plus start-up to
// the first drawn frame and resident memory afterwards.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "app/play/PlayScene.h"
#include "app/play/StagePlay.h"
#include "board/flow/MatchManager.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrame = 1.0 / 60.0;

enum Parts { kAll = 0, kBoard = 1, kEmpty = 2 };
constexpr int kStage = 2;

// The stage scene, played until the board waits for a move; or only its cameras.
void BuildStage(host::testing::Driver& driver, bool board) {
  if (!board) {
    for (auto role : {host::Camera::Role::PlayField, host::Camera::Role::UI}) {
      host::GameObject* cam = host::GameObject::Create("Camera");
      cam->AddComponent<host::Camera>(role);
      cam->transform().SetPosition({0, 0, -10});
    }
    return;
  }
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  StagePlay::Register(kStage);
  host::SceneManager::LoadScene(PlayScene::kName);
  for (int f = 0; f < 3600; ++f) {
    driver.Step();
    const MatchManager* m = MatchManager::Instance();
    if (f > 5 && m && m->m_MatchState == MatchState::Playing && m->m_StepType == StepType::Wait) break;
  }
}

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

void BM_StageFrame(benchmark::State& state) {
  const int parts = static_cast<int>(state.range(0));
  auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
  host::testing::Driver driver;
  driver.SetScreenSize(kWidth, kHeight);
  BuildStage(driver, parts != kEmpty);
  if (parts == kAll) renderer->AddDrawer(StagePlay::Draw);
  renderer->DrawScene();

  double seconds = 0;
  for (auto _ : state) {
    driver.Step();
    const auto t0 = std::chrono::steady_clock::now();
    renderer->DrawScene();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["share_of_frame_%"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
  static const char* kLabels[] = {"whole frame", "board without text", "background only"};
  state.SetLabel(kLabels[parts]);
}
BENCHMARK(BM_StageFrame)->Arg(kAll)->Arg(kBoard)->Arg(kEmpty)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up: the sprite book painted, the fonts opened, the atlas made, the stage laid out and its
// first frame drawn.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  double rss = 0;
  for (auto _ : state) {
    host::testing::Driver driver;
    driver.SetScreenSize(kWidth, kHeight);
    auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
    BuildStage(driver, true);
    renderer->AddDrawer(StagePlay::Draw);
    renderer->DrawScene();
    rss = ResidentMegabytes();
  }
  state.counters["resident_MB"] = rss;
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
