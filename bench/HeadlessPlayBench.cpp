// Headless play: whole plays of the test stages by the simulator's player, reported as game time
// played per second of wall time (a multiple of real time), on every shipped stage. The goal is 5,000
// times real time, so a stage can be rated by thousands of plays in seconds.
#include <benchmark/benchmark.h>

#include "HeadlessPlay.h"

namespace {

void BM_HeadlessPlay(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  std::uint32_t seed = 1;
  long long frames = 0;
  int plays = 0;
  // The stage is read once, as the simulator reads it for a series of plays.
  const PlayStage loaded = HeadlessPlay::Load(stage, BRILLORA_RES_DIR);
  for (auto _ : state) {
    const PlayResult r = HeadlessPlay::Play(loaded, seed++);
    benchmark::DoNotOptimize(r.score);
    frames += r.frames;
    ++plays;
  }
  const double gameSeconds = static_cast<double>(frames) / 60.0;
  state.counters["game_s_per_play"] = gameSeconds / plays;
  // Game seconds per wall second: the multiple of real time.
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessPlay)->DenseRange(1, 22)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
