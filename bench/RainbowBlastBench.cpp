// The heaviest frame of a rainbow + rainbow blast on a full board: the show, eight rings of bursts
// around the second cell (the last three a frame apart), then the whole board refilling, with every
// special piece's and cell's routines running on the real ability and effect managers. Reported as
// microseconds and as a share of the 16.7 ms frame of the game's 60 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "host/core/GameObject.h"
#include "tests/fixtures/BoardPicture.h"

namespace {

std::string FullBoardWithTwoRainbows() {
  const char* rows[] = {"R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P",
                        "B P O R Y G B P O", "P O R Y @ @ P O R", "O R Y G B P O R Y",
                        "R Y G B P O R Y G", "Y G B P O R Y G B", "G B P O R Y G B P"};
  std::string s;
  for (const char* r : rows) s += std::string(r) + " ";
  return s;
}

void BM_RainbowRainbowBlast(benchmark::State& state) {
  constexpr int kFrames = 700;
  std::vector<double> byFrame(kFrames, 0.0);
  long long cycles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BoardPicture board(FullBoardWithTwoRainbows());
    host::GameObject::Create("effects")->AddComponent<EffectManager>();
    AbilityManager* ability = host::GameObject::Create("ability")->AddComponent<AbilityManager>();
    board.driver.Step();
    Item::Swap_A = board.PieceAt(4, 4);
    Item::Swap_B = board.PieceAt(5, 4);
    state.ResumeTiming();
    ability->Ability_RainbowRainbow(board.At(4, 4), nullptr);
    int idle = 0;
    for (int n = 0; n < kFrames && idle < 2; ++n) {
      const auto start = std::chrono::steady_clock::now();
      board.driver.Step();
      byFrame[n] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      idle = !board.match->SpecialEffect && board.Resting() ? idle + 1 : 0;
    }
    ++cycles;
  }
  // The busiest frame on average over the runs, robust to a stray slow frame on a loaded machine.
  const auto heaviest = std::max_element(byFrame.begin(), byFrame.end());
  const double us = *heaviest / static_cast<double>(cycles);
  state.counters["heaviest_frame"] = static_cast<double>(heaviest - byFrame.begin());
  state.counters["heaviest_frame_us"] = us;
  state.counters["heaviest_share_%"] = us / 16667.0 * 100.0;
  // The blast itself: up to the frame after the last ring (the refill follows).
  const double rings = *std::max_element(byFrame.begin(), byFrame.begin() + 220) / static_cast<double>(cycles);
  state.counters["heaviest_ring_frame_us"] = rings;
  state.counters["heaviest_ring_share_%"] = rings / 16667.0 * 100.0;
  state.SetLabel("rainbow + rainbow on a full board, rings to the refill");
}
BENCHMARK(BM_RainbowRainbowBlast)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
