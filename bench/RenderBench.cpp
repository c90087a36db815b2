// Drawing a real stage frame with the software renderer into a 1080 by 1920 offscreen surface: the
// window's stage scene on stage 2 (81 cells with floor and piece, holes, bread blocks, ice and lolly
// cages, wafer floors, the board's edge masks) waiting for a move, with the moves, score and goals
// drawn as text. Reported as the share of the 16.7 ms frame, whole and by part, plus start-up to
// the first drawn frame and resident memory afterwards. The stage is reached as --stage N reaches
// it: start-up on the title, then straight into the stage.
//
// The renderer keeps what stayed the same over the last frames and starts each frame from it, so
// a waiting board (one piece pulsing as the hint) costs less than a busy one. Two busier frames
// show the rest: every piece moving (what falls and swaps is drawn anew, the floor and layers are
// kept), and the board shaking (nothing stays the same, everything is drawn every frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/scenes/GameScene.h"
#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrame = 1.0 / 60.0;

enum Parts { kAll = 0, kBoard = 1, kEmpty = 2, kPiecesMoving = 3, kShaking = 4 };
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
  GameScene::Register(kStage);
  host::SceneManager::LoadScene(GameScene::kPlay);
  for (int f = 0; f < 3600; ++f) {
    driver.Step();
    const MatchManager* m = MatchManager::Instance();
    // The controller reads as waiting before start-up has started the stage: wait for the stage.
    if (m && m->m_StageIndex == kStage && m->m_MatchState == MatchState::Playing && m->m_StepType == StepType::Wait &&
        !m->isSwitching)
      break;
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
  std::optional<host::sdl::WidgetDrawer> widgets;
  if (parts != kBoard && parts != kEmpty) widgets.emplace(*renderer);
  renderer->DrawScene();

  // A pixel of world units on this output, one way and back on alternate frames.
  const float pixel = 2.f * host::Camera::kDefaultPlayFieldSize / static_cast<float>(kHeight);
  host::Camera* camera = host::Camera::main();
  const host::Vector3 cameraAt = camera ? camera->transform().position() : host::Vector3{};
  long frame = 0;
  double seconds = 0;
  for (auto _ : state) {
    driver.Step();
    const float step = (frame++ % 2 == 0 ? 1.f : -1.f) * pixel;
    if (parts == kPiecesMoving)
      for (Board* cell : MatchManager::Instance()->m_ListBoard)
        if (cell && cell->m_item) {
          host::Transform& t = cell->m_item->gameObject()->transform();
          t.SetPosition(t.position() + host::Vector3{0, step, 0});
        }
    if (parts == kShaking && camera)
      camera->transform().SetPosition(cameraAt + host::Vector3{step * 0.5f, step * 0.5f, 0});
    const auto t0 = std::chrono::steady_clock::now();
    renderer->DrawScene();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["share_of_frame_%"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
  state.counters["resident_MB"] = ResidentMegabytes();  // with what the renderer keeps between frames
  static const char* kLabels[] = {"whole frame, board waiting", "board without the display", "background only",
                                  "whole frame, every piece moving", "whole frame, board shaking"};
  state.SetLabel(kLabels[parts]);
}
BENCHMARK(BM_StageFrame)
    ->Arg(kAll)
    ->Arg(kBoard)
    ->Arg(kEmpty)
    ->Arg(kPiecesMoving)
    ->Arg(kShaking)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Start-up: the sprite book painted, the fonts opened, the atlas made, the stage laid out and its
// first frame drawn.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  double rss = 0;
  for (auto _ : state) {
    host::testing::Driver driver;
    driver.SetScreenSize(kWidth, kHeight);
    auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
    BuildStage(driver, true);
    host::sdl::WidgetDrawer widgets(*renderer);
    renderer->DrawScene();
    rss = ResidentMegabytes();
  }
  state.counters["resident_MB"] = rss;
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
