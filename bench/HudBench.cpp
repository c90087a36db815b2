// The heads-up display at its widest (score 9,999,999, 999 moves, four goals, booster counts) with
// the pause window open over the stage of the render benchmark, drawn with the software renderer
// into a 1080 by 1920 offscreen surface. Reported as the share of the 16.7 ms frame: with nothing
// changing, and with the score rising every frame (the label and gauge drawn anew each frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/scenes/GameScene.h"
#include "bench/SettledDraw.h"
#include "board/flow/MatchManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/core/SceneManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kStage = 2;

void BM_HudWithWindow(benchmark::State& state) {
  const bool scoring = state.range(0) != 0;
  auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
  host::testing::Driver driver;
  driver.SetScreenSize(kWidth, kHeight);
  host::sdl::WidgetDrawer widgets(*renderer);
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  for (int k = 0; k < 3; ++k) SecurityPlayerPrefs::SetBool("ItemCovers" + std::to_string(k), false);
  GameScene::Register(kStage);
  host::SceneManager::LoadScene(GameScene::kPlay);
  for (int f = 0; f < 3600; ++f) {
    driver.Step();
    const MatchManager* m = MatchManager::Instance();
    if (m && m->m_StageIndex == kStage && m->m_MatchState == MatchState::Playing && m->m_StepType == StepType::Wait &&
        !m->isSwitching)
      break;
  }
  UI_ThreeMatch* hud = UI_ThreeMatch::Instance();
  if (!hud || !WindowManager::Instance()) {
    state.SkipWithError("the stage did not start");
    return;
  }
  for (int k = 0; k < 3; ++k) UI_ThreeMatch::SetBoosterCount(k, 99);
  hud->MissionInit({{MissionType::OrderN, MissionKind::Red, 999},
                    {MissionType::OrderN, MissionKind::LollyCage, 999},
                    {MissionType::OrderN, MissionKind::Bomb_Cross, 999},
                    {MissionType::OrderN, MissionKind::S_Tree, 999}});
  hud->MoveLimitSetting(999);
  hud->ScoreUpdate(9'999'999);
  WindowManager::Instance()->Open(WindowIds::pause_window);
  // Drawn from nothing (what the first frame after a change of size costs), then the frames of
  // the window's opening, as the game draws them, before the frames measured.
  const double fresh = brillora_bench::FromNothingSeconds(*renderer);
  brillora_bench::DrawFrames(driver, *renderer, 90);

  std::int64_t score = 9'000'000;
  double seconds = 0;
  for (auto _ : state) {
    if (scoring) hud->ScoreUpdate(score += 10);
    driver.Step();
    const auto t0 = std::chrono::steady_clock::now();
    renderer->DrawScene();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["share_of_frame_%"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
  state.counters["from_nothing_%"] = 100.0 * fresh / kFrame;
  state.SetLabel(scoring ? "pause window open, score rising every frame" : "pause window open, nothing changing");
}
BENCHMARK(BM_HudWithWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
