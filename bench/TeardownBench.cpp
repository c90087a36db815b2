// Tearing down a scene: N objects, each with a component running one routine, destroyed in one
// frame (a scene change). Reported as the time of that frame, its share of the 16.7 ms frame budget
// and the cost per owner, which should not grow with N.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Routine.h"
#include "host/testing/Driver.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

class Owner : public host::Component {};

host::Routine Idle() {
  for (;;) co_await host::Seconds(10);
}

void BM_TeardownRoutineOwners(benchmark::State& state) {
  const int owners = static_cast<int>(state.range(0));
  host::testing::Driver driver;
  std::vector<host::GameObject*> objects;
  objects.reserve(static_cast<std::size_t>(owners));
  double total = 0;
  for (auto _ : state) {
    objects.clear();
    for (int i = 0; i < owners; ++i) {
      host::GameObject* go = host::GameObject::Create("owner");
      go->AddComponent<Owner>()->StartCoroutine(Idle());
      objects.push_back(go);
    }
    driver.Step();
    const auto begin = std::chrono::steady_clock::now();
    for (host::GameObject* go : objects) host::Object::Destroy(go);
    driver.Step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double frame = total / static_cast<double>(state.iterations());
  state.counters["budget_%"] = 100 * frame / kFrameBudgetSeconds;
  state.counters["ns_per_owner"] = 1e9 * frame / owners;
}
BENCHMARK(BM_TeardownRoutineOwners)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
