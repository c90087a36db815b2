// One tutorial step drawn with the software renderer into a 1080 by 1920 offscreen surface: stage 1
// in the window's play scene, waiting for its first move with the swap page on screen (the dim over
// the whole screen, its three cut-outs, the swap's two pieces lifted in front and drawn again over it,
// the speech box, character and the looping finger).
// Reported as the share of the 16.7 ms frame; the same frame with the page skipped is the baseline.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/scenes/GameScene.h"
#include "bench/SettledDraw.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "host/core/SceneManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"
#include "ui/tutorial/TutorialManager.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrame = 1.0 / 60.0;

void BM_TutorialStep(benchmark::State& state) {
  const bool page = state.range(0) != 0;
  auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
  host::testing::Driver driver;
  driver.SetScreenSize(kWidth, kHeight);
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  GameScene::Register(1);
  host::SceneManager::LoadScene(GameScene::kPlay);
  for (int f = 0; f < 3600; ++f) {
    driver.Step();
    const MatchManager* m = MatchManager::Instance();
    if (m && m->m_StageIndex == 1 && m->m_MatchState == MatchState::Playing && m->m_StepType == StepType::Wait &&
        !m->isSwitching && TutorialManager::Instance() && TutorialManager::Instance()->isDirty)
      break;
  }
  TutorialManager* tm = TutorialManager::Instance();
  if (!tm || !tm->isDirty) {
    state.SkipWithError("stage 1 showed no tutorial page");
    return;
  }
  if (!page) tm->OnClick_Skip();
  host::sdl::WidgetDrawer widgets(*renderer);
  // Drawn from nothing (what the first frame after a change of size costs), then a second of the
  // page as the game draws it before the frames measured.
  const double fresh = brillora_bench::FromNothingSeconds(*renderer);
  brillora_bench::DrawFrames(driver, *renderer, 60);
  double seconds = 0;
  for (auto _ : state) {
    driver.Step();
    const auto t0 = std::chrono::steady_clock::now();
    renderer->DrawScene();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["share_of_frame_%"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
  state.counters["from_nothing_%"] = 100.0 * fresh / kFrame;
  state.SetLabel(page ? "stage 1, swap page shown" : "stage 1, page skipped");
}
BENCHMARK(BM_TutorialStep)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
