// Rating the whole map: all 300 stages played by the simulator's player on J worker processes,
// reported as plays per second per worker; its ratio to the one-worker figure is the share of
// linear scaling (the goal is at least 0.8 up to eight). plays_per_cpu_s, plays per second of the
// workers' own processor time, stays flat where nothing but free cores is missing. The full rating is 100 plays a stage; the 10-play run
// shows the same scaling in a tenth of the time.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <thread>

#include "Rating.h"

namespace {

void BM_RateMap(benchmark::State& state) {
  const int plays = static_cast<int>(state.range(0));
  const int jobs = static_cast<int>(state.range(1));
  RateOptions o;
  o.first = 1;
  o.last = 300;
  o.plays = plays;
  o.jobs = jobs;
  o.resources = BRILLORA_RES_DIR;
  long long played = 0, errors = 0;
  // The workers' own processor time: on a shared machine it tells the rating's cost apart from the
  // time the workers spent waiting for a free core.
  const auto childSeconds = [] {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  const double cpuBefore = childSeconds();
  for (auto _ : state) {
    const std::vector<RatedPlay> all = Rating::PlayAll(o);
    played += static_cast<long long>(all.size());
    for (const RatedPlay& p : all) errors += p.result == "error";
  }
  state.counters["plays_per_s_per_core"] =
      benchmark::Counter(static_cast<double>(played) / jobs, benchmark::Counter::kIsRate);
  state.counters["errors"] = static_cast<double>(errors);
  state.counters["plays_per_cpu_s"] = static_cast<double>(played) / std::max(1e-9, childSeconds() - cpuBefore);
}

void Workers(benchmark::internal::Benchmark* b) {
  const long cores = std::max(1u, std::thread::hardware_concurrency());
  for (long plays : {10L, 100L})
    for (long jobs : {1L, 2L, 4L, 8L, cores})
      if (jobs <= cores && (jobs != cores || cores > 8)) b->Args({plays, jobs});
}
BENCHMARK(BM_RateMap)->Apply(Workers)->ArgNames({"plays", "jobs"})->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
