// One headless frame of a busy scene: 2,000 active objects each doing a little work in Update,
// 3,000 endless yoyo move tweens and 500 routines waiting on time. Reported as time per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Routine.h"
#include "host/core/Time.h"
#include "host/core/TweenShortcuts.h"
#include "host/testing/Driver.h"

namespace {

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
  host::testing::Driver driver;
  std::vector<host::GameObject*> objects;
  for (int i = 0; i < 2000; ++i) {
    host::GameObject* go = host::GameObject::Create("object");
    go->transform().SetLocalPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
    go->AddComponent<Spinner>();
    objects.push_back(go);
  }
  for (int i = 0; i < 3000; ++i) {
    host::Transform& t = objects[static_cast<std::size_t>(i) % objects.size()]->transform();
    host::DOLocalMove(t, t.localPosition() + host::Vector3{1, 1, 0}, 0.5f + 0.001f * static_cast<float>(i % 500))
        ->SetLoops(-1, host::LoopType::Yoyo);
  }
  for (int i = 0; i < 500; ++i)
    objects[static_cast<std::size_t>(i)]->GetComponent<Spinner>()->StartCoroutine(Waiter(0.25f + 0.01f * static_cast<float>(i % 100)));
  driver.Step(2);  // past the Start of everything

  for (auto _ : state) driver.Step();
  benchmark::DoNotOptimize(objects.front()->GetComponent<Spinner>()->value());
  state.SetLabel("2000 objects, 3000 tweens, 500 routines");
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
