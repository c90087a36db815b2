// One headless frame of a busy scene at 1, 4 and 16 times the base load. The base load is 2,000
// active objects each doing a little work in Update, 3,000 endless yoyo move tweens and 500
// routines waiting on time. Reported as time per frame, its share of the 16.7 ms frame budget
// and the cost per object, which should stay flat as the load grows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Routine.h"
#include "host/core/Time.h"
#include "host/core/TweenShortcuts.h"
#include "host/testing/Driver.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

class Spinner : public host::Component {
 public:
  void Update() override {
    angle_ += 90.f * host::Time::deltaTime();
    value_ = std::sin(angle_) * 0.5f + value_ * 0.5f;
  }
  float value() const { return value_; }

 private:
  float angle_ = 0;
  float value_ = 0;
};

host::Routine Waiter(float seconds) {
  for (;;) co_await host::Seconds(seconds);
}

void BM_Frame(benchmark::State& state) {
  const int load = static_cast<int>(state.range(0));
  const int objectCount = 2000 * load, tweenCount = 3000 * load, routineCount = 500 * load;
  host::testing::Driver driver;
  std::vector<host::GameObject*> objects;
  for (int i = 0; i < objectCount; ++i) {
    host::GameObject* go = host::GameObject::Create("object");
    go->transform().SetLocalPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
    go->AddComponent<Spinner>();
    objects.push_back(go);
  }
  for (int i = 0; i < tweenCount; ++i) {
    host::Transform& t = objects[static_cast<std::size_t>(i) % objects.size()]->transform();
    host::DOLocalMove(t, t.localPosition() + host::Vector3{1, 1, 0}, 0.5f + 0.001f * static_cast<float>(i % 500))
        ->SetLoops(-1, host::LoopType::Yoyo);
  }
  for (int i = 0; i < routineCount; ++i)
    objects[static_cast<std::size_t>(i)]->GetComponent<Spinner>()->StartCoroutine(
        Waiter(0.25f + 0.01f * static_cast<float>(i % 100)));
  driver.Step(2);  // past the Start of everything

  double total = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    driver.Step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  benchmark::DoNotOptimize(objects.front()->GetComponent<Spinner>()->value());
  const double frame = total / static_cast<double>(state.iterations());
  state.counters["budget_%"] = 100 * frame / kFrameBudgetSeconds;
  state.counters["ns_per_object"] = 1e9 * frame / objectCount;
  state.SetLabel(std::to_string(objectCount) + " objects, " + std::to_string(tweenCount) + " tweens, " +
                 std::to_string(routineCount) + " routines");
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
