// Headless play: whole plays of the test stages by the simulator's player, reported as game time
// played per second of wall time (a multiple of real time). The goal is 2,000 times real time, so
// a stage can be rated by thousands of plays in seconds.
#include <benchmark/benchmark.h>

#include "HeadlessPlay.h"

namespace {

void BM_HeadlessPlay(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  std::uint32_t seed = 1;
  long long frames = 0;
  int plays = 0;
  for (auto _ : state) {
    const PlayResult r = HeadlessPlay::Play(stage, seed++, BRILLORA_RES_DIR);
    benchmark::DoNotOptimize(r.score);
    frames += r.frames;
    ++plays;
  }
  const double gameSeconds = static_cast<double>(frames) / 60.0;
  state.counters["game_s_per_play"] = gameSeconds / plays;
  // Game seconds per wall second: the multiple of real time.
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessPlay)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
