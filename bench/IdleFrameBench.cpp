// A window's frame while the board waits for a move, on stage 2 at the window's 540 by 960 with
// the software renderer: the frame's logic, then DrawSceneIfChanged as the window calls it. With
// nothing moving (the stage's focus marks stopped, the gravity arrows run out) the frame is neither
// drawn nor presented; while the hint pulses it is drawn (over what the renderer kept). Reported as
// the share of the 16.7 ms frame and the share of frames drawn. The second argument evicts the caches
// before each frame, untimed, as the window's 16 ms sleep on a shared machine does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/scenes/GameScene.h"
#include "board/flow/MatchManager.h"
#include "host/core/SceneManager.h"
#include "host/core/TweenEngine.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes a line of every 64 bytes through a buffer larger than any cache level, so the frame after
// it finds its objects, lists and pixels in memory only.
void EvictCaches(std::vector<std::uint64_t>& buffer, std::uint64_t round) {
  for (std::size_t i = 0; i < buffer.size(); i += 8) buffer[i] = round + i;
  benchmark::DoNotOptimize(buffer.data());
  benchmark::ClobberMemory();
}

void BM_WaitingFrame(benchmark::State& state) {
  const bool hint = state.range(0) != 0;
  const bool cold = state.range(1) != 0;
  std::vector<std::uint64_t> evict(cold ? (64u << 20) / sizeof(std::uint64_t) : 0);
  host::testing::Driver driver;
  driver.SetScreenSize(540, 960);
  auto renderer = host::sdl::Renderer::CreateOffscreen(540, 960);
  host::sdl::WidgetDrawer widgets(*renderer);
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  GameScene::Register(2);
  host::SceneManager::LoadScene(GameScene::kPlay);
  for (int f = 0; f < 3600; ++f) {
    driver.Step();
    renderer->DrawSceneIfChanged();
    const MatchManager* m = MatchManager::Instance();
    // The controller reads as waiting before start-up has started the stage: wait for the stage.
    if (m && m->m_StageIndex == 2 && m->m_MatchState == MatchState::Playing && m->m_StepType == StepType::Wait &&
        !m->isSwitching)
      break;
  }
  // The hint comes after three seconds of waiting; before it only the focus marks pulse. Stopped,
  // they never end, so no hint comes; the gravity arrows shown at every rest run out in under 2 s.
  if (!hint) host::TweenEngine::Reset();
  for (int f = 0; f < (hint ? 240 : 150); ++f) {
    driver.Step();
    renderer->DrawSceneIfChanged();
  }
  const std::uint64_t drawnBefore = renderer->drawnFrames();
  double seconds = 0;
  std::uint64_t round = 0;
  for (auto _ : state) {
    if (cold) EvictCaches(evict, ++round);
    const auto t0 = std::chrono::steady_clock::now();
    driver.Step();
    renderer->DrawSceneIfChanged();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["share_of_frame_%"] = 100.0 * seconds / n / kFrame;
  state.counters["drawn_%"] = 100.0 * static_cast<double>(renderer->drawnFrames() - drawnBefore) / n;
  state.SetLabel(std::string(hint ? "waiting, hint pulsing" : "waiting, nothing moving") +
                 (cold ? ", cold caches" : ""));
}
BENCHMARK(BM_WaitingFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(150)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
