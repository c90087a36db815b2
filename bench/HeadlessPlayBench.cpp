// Headless play: whole plays of the test stages by the simulator's player, reported as game time
// played per second of wall time (a multiple of real time), on every shipped stage. The goal is 5,000
// times real time, so a stage can be rated by thousands of plays in seconds.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "HeadlessPlay.h"
#include "host/io/Number.h"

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
// What a play costs besides its frames: the scene built, the stage started, one frame (the first
// starts, the effect pool filled) and the teardown. It weighs most on the short plays of these stages.
void BM_PlayFixedCost(benchmark::State& state) {
  const PlayStage loaded = HeadlessPlay::Load(static_cast<int>(state.range(0)), BRILLORA_RES_DIR);
  PlayPace pace;
  pace.onFrame = [](const PlayFrame&) { return false; };
  std::uint32_t seed = 1;
  HeadlessPlay::Play(loaded, seed++, {}, std::nullopt, {}, pace);  // the one-time key derivation
  for (auto _ : state) {
    const PlayResult r = HeadlessPlay::Play(loaded, seed++, {}, std::nullopt, {}, pace);
    benchmark::DoNotOptimize(r.frames);
  }
}
BENCHMARK(BM_PlayFixedCost)->Arg(5)->Arg(115)->Arg(166)->Arg(188)->Unit(benchmark::kMicrosecond);

// One run per stage the build packed (1 to the highest number in the resource folder). A shared
// machine can stall one 0.2 s run at random, so each stage is rated by the median of three.
const bool registered = [] {
  int last = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(BRILLORA_RES_DIR "/Data/Stage", ec))
    if (const auto n = host::ParseNumber<int>(entry.path().filename().string()); n && *n > last) last = *n;
  if (last > 0)
    benchmark::RegisterBenchmark("BM_HeadlessPlay", BM_HeadlessPlay)
        ->DenseRange(1, last)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
  return true;
}();

}  // namespace
