// The play scene's effects at 1080 by 1920 with the software renderer: the window's stage scene on
// stage 2 with the effects of a bomb + bomb pair and a rainbow + rainbow pair in flight (their blasts,
// blinks, the bursts of every cell they reach and what falls in after). Reported as the share of the
// 16.7 ms frame of drawing a frame, over the frames from 0.2 s to 2.5 s after the pairs go off.
//
// The second benchmark counts heap allocations per frame of the effect pool: the effects those two
// pairs played (recorded once) are played again on their frames, cycle after cycle, on a board at
// rest; what the same frames allocate with no effects played is taken off. After the first cycle
// has filled the pool the figure should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

#include "app/play/PlayScene.h"
#include "app/scenes/GameScene.h"
#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/outline/Border.h"
#include "board/pieces/Item.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/core/Time.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every allocation of the program is counted; the counting operators pair malloc with free, which
// the compiler cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kStage = 2;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Waiting() {
  const MatchManager* m = MatchManager::Instance();
  return m && m->m_MatchState == MatchState::Playing && m->m_StepType == StepType::Wait && !m->isSwitching &&
         !m->SpecialEffect;
}

bool Ended() {
  const MatchManager* m = MatchManager::Instance();
  return !m || m->m_MatchState == MatchState::BonusTime || m->m_MatchState == MatchState::GameClear ||
         m->m_MatchState == MatchState::GameFail;
}

bool Settle(host::testing::Driver& driver, int frames = 3600) {
  for (int f = 0; f < frames && !Ended(); ++f) {
    if (Waiting()) return true;
    driver.Step();
  }
  return Waiting();
}

void BuildStage(host::testing::Driver& driver) {
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  GameScene::Register(kStage);
  host::SceneManager::LoadScene(GameScene::kPlay);
  // The controller reads as waiting before start-up has started the stage: wait for the stage.
  for (int f = 0; f < 3600; ++f) {
    driver.Step();
    const MatchManager* m = MatchManager::Instance();
    if (m && m->m_StageIndex == kStage && Waiting()) break;
  }
}

// The two pairs go off: bombs swapped down a column near the top, rainbows along a row lower down
// (the first neighbours that both hold a piece).
void FirePairs() {
  MatchManager& m = *MatchManager::Instance();
  AbilityManager* ability = AbilityManager::Instance();
  if (!ability) return;
  auto pair = [&](int y0, int dx, int dy) -> Board* {
    for (int y = y0; y < 8; ++y)
      for (int x = 1; x < 7; ++x) {
        Board* a = m.GetBoard(x, y);
        Board* b = m.GetBoard(x + dx, y + dy);
        if (a && b && a->m_item && b->m_item && !a->IsItemBrusting && !b->IsItemBrusting) {
          Item::Swap_A = a->m_item;
          Item::Swap_B = b->m_item;
          return b;
        }
      }
    return nullptr;
  };
  if (Board* b = pair(2, 0, 1)) ability->Ability_BombBomb(b, 1, {});
  if (Board* b = pair(6, 1, 0)) ability->Ability_RainbowRainbow(b, {});
}

// Puts the effect copies under the play field (and all they hold) on a layer.
constexpr int kHidden = 30;
void Mark(host::Transform& t, int layer) {
  t.gameObject()->SetLayer(layer);
  for (host::Transform* c : t.children()) Mark(*c, layer);
}
void MarkEffects(int layer) {
  for (host::Transform* c : MatchManager::Instance()->m_gameField->transform().children())
    if (c->gameObject()->name().rfind("PF_", 0) == 0) Mark(*c, layer);
}

constexpr int kFromFrame = 160, kToFrame = 260;

void BM_EffectsFrame(benchmark::State& state) {
  auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
  host::testing::Driver driver;
  driver.SetScreenSize(kWidth, kHeight);
  BuildStage(driver);
  host::sdl::WidgetDrawer widgets(*renderer);
  renderer->DrawScene();
  double seconds = 0, cpu = 0, bare = 0;
  long drawn = 0, copies = 0;
  int cycleFrame = kToFrame;
  for (auto _ : state) {
    if (cycleFrame >= kToFrame) {
      state.PauseTiming();
      // The pairs clear the stage's goal after a few cycles: the stage starts again rather than
      // the result window being measured.
      if (!Settle(driver)) {
        BuildStage(driver);
        Settle(driver);
      }
      FirePairs();
      for (cycleFrame = 0; cycleFrame < kFromFrame; ++cycleFrame) {
        driver.Step();
        renderer->DrawScene();
      }
      state.ResumeTiming();
    }
    driver.Step();
    ++cycleFrame;
    long now = 0;
    for (const auto& [name, n] : EffectManager::Instance()->ActiveCopies()) now += n;
    // Only frames with effects in flight are timed (a pair that found nothing to blast shows none).
    if (now == 0) {
      renderer->DrawScene();
      continue;
    }
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = ThreadSeconds();
    renderer->DrawScene();
    cpu += ThreadSeconds() - c0;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++drawn;
    copies += now;
    // The same frame again without the effects: what they add, whatever else loads the machine.
    MarkEffects(kHidden);
    host::Camera* camera = host::Camera::main();
    const std::uint32_t mask = camera->cullingMask();
    camera->SetCullingMask(mask & ~(1u << kHidden));
    const double c1 = ThreadSeconds();
    renderer->DrawScene();
    bare += ThreadSeconds() - c1;
    camera->SetCullingMask(mask);
    MarkEffects(0);
  }
  state.counters["share_of_frame_%"] = 100.0 * seconds / static_cast<double>(drawn) / kFrame;
  // The drawing thread's own time: what the share would be on a machine nobody else loads.
  state.counters["cpu_share_of_frame_%"] = 100.0 * cpu / static_cast<double>(drawn) / kFrame;
  state.counters["cpu_share_without_effects_%"] = 100.0 * bare / static_cast<double>(drawn) / kFrame;
  state.counters["effect_copies"] = static_cast<double>(copies) / static_cast<double>(drawn);
  state.SetLabel("bomb+bomb and rainbow+rainbow in flight");
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(414);

void BM_EffectPoolAllocations(benchmark::State& state) {
  host::testing::Driver driver;
  driver.SetScreenSize(kWidth, kHeight);
  BuildStage(driver);
  EffectManager& fx = *EffectManager::Instance();
  // What the pairs play, frame by frame, recorded once.
  fx.m_Record = true;
  fx.m_Played.clear();
  const int start = host::Time::frameCount();
  FirePairs();
  for (int f = 0; f < 300; ++f) driver.Step();
  fx.m_Record = false;
  std::vector<std::vector<EffectManager::Played>> byFrame(301);
  for (const EffectManager::Played& p : fx.m_Played)
    byFrame[static_cast<std::size_t>(std::min(300, std::max(0, p.frame - start)))].push_back(p);
  Settle(driver);
  MatchManager& m = *MatchManager::Instance();
  host::SpriteRenderer* sprite = m.GetBoard(4, 4)->m_item->GetComponentInChildren<host::SpriteRenderer>();
  const std::vector<host::Color> two = {host::Color::white(), EffectManager::GetColor(ColorType::BLUE)};
  auto replay = [&](int f) {
    for (const EffectManager::Played& p : byFrame[static_cast<std::size_t>(f)]) {
      if (p.templ == "PF_SignEffect")
        fx.SignEffect(sprite, 0.5f);
      else if (p.templ == "PF_BombBigEffect")
        fx.BombBigEffect(p.pos, two);
      else if (p.templ == "PF_LineEffect" || p.templ == "PF_TwinLineEffect" || p.templ == "PF_Bomb_LineBrustEffect")
        continue;
      else if (p.color != ColorType::None)
        fx.PlayTinted(p.templ, p.pos, p.color);
      else
        fx.Play(p.templ, p.pos, p.index);
    }
  };
  // Warm-up: one cycle fills the pool.
  for (int f = 0; f <= 300; ++f) {
    replay(f);
    driver.Step();
  }
  long played = 0, withEffects = 0, without = 0, inCalls = 0, frames = 0;
  for (auto _ : state) {
    for (int f = 0; f <= 300; ++f) {
      const long a0 = g_allocations.load();
      replay(f);
      const long a1 = g_allocations.load();
      driver.Step();
      const long a2 = g_allocations.load();
      inCalls += a1 - a0;
      withEffects += a2 - a0;
      played += static_cast<long>(byFrame[static_cast<std::size_t>(f)].size());
      ++frames;
    }
    // The same frames with nothing played: what the board at rest allocates by itself.
    for (int f = 0; f <= 300; ++f) {
      const long a0 = g_allocations.load();
      driver.Step();
      without += g_allocations.load() - a0;
    }
  }
  state.counters["effects_per_cycle"] = static_cast<double>(played) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(withEffects - without) / static_cast<double>(frames);
  state.counters["allocs_in_effect_calls_per_frame"] = static_cast<double>(inCalls) / static_cast<double>(frames);
  state.SetLabel("the two pairs' effects replayed after warm-up");
}
BENCHMARK(BM_EffectPoolAllocations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// Particles alone over an empty field: 40 systems of `range(0)` particles each, 0.3 units across, as
// the pieces' bursts draw them. What one particle costs, and that the cost follows their number.
void BM_ParticleDraw(benchmark::State& state) {
  auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
  host::testing::Driver driver;
  driver.SetScreenSize(kWidth, kHeight);
  host::GameObject* cam = host::GameObject::Create("Camera");
  cam->AddComponent<host::Camera>(host::Camera::Role::PlayField);
  cam->transform().SetPosition({0, 0, -10});
  const int each = static_cast<int>(state.range(0));
  std::vector<host::ParticleSystem*> systems;
  for (int i = 0; i < 40; ++i) {
    host::GameObject* go = host::GameObject::Create("ps");
    go->transform().SetPosition(
        {-2.5f + 0.6f * static_cast<float>(i % 9), -2.5f + 0.6f * static_cast<float>(i / 9), 0});
    auto* ps = go->AddComponent<host::ParticleSystem>();
    ps->SetPlayOnAwake(false);
    ps->SetLoop(true);
    ps->SetBurst(each);
    ps->SetEmissionRate(0);
    ps->SetMaxParticles(each);
    ps->SetStartLifetime(100);
    ps->SetStartSize(0.3f);
    ps->SetStartSpeed(0.001f);
    ps->SetShapeRadius(0.3f);
    ps->SetSprite("fx_piece");
    ps->textureSheet().enabled = true;
    ps->textureSheet().frames = 12;
    ps->Play();
    systems.push_back(ps);
  }
  driver.Step();
  double cpu = 0;
  for (auto _ : state) {
    // They drift a little every frame: particles that stayed the same would be kept, not drawn.
    driver.Step();
    const double c0 = ThreadSeconds();
    renderer->DrawScene();
    cpu += ThreadSeconds() - c0;
  }
  state.counters["cpu_share_of_frame_%"] = 100.0 * cpu / static_cast<double>(state.iterations()) / kFrame;
  state.counters["us_per_particle"] =
      1e6 * cpu / static_cast<double>(state.iterations()) / static_cast<double>(40 * std::max(each, 1));
}
BENCHMARK(BM_ParticleDraw)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The floor's outline alone (a full board and one with a hole in the middle) over an empty field.
void BM_OutlineDraw(benchmark::State& state) {
  auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
  host::testing::Driver driver;
  driver.SetScreenSize(kWidth, kHeight);
  host::GameObject* cam = host::GameObject::Create("Camera");
  cam->AddComponent<host::Camera>(host::Camera::Role::PlayField);
  cam->transform().SetPosition({0, 0, -10});
  host::GameObject* field = host::GameObject::Create("GameField");
  field->transform().SetPosition({-2.88f, 2.88f, 0});
  Border* border = Border::Create(field);
  std::vector<Point> floor;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (state.range(0) == 0 || x != 4 || y != 4) floor.push_back({x, y});
  border->SetBorderMesh(floor);
  driver.Step();
  double cpu = 0;
  for (auto _ : state) {
    const double c0 = ThreadSeconds();
    renderer->DrawScene();
    cpu += ThreadSeconds() - c0;
  }
  state.counters["cpu_share_of_frame_%"] = 100.0 * cpu / static_cast<double>(state.iterations()) / kFrame;
  state.counters["triangles"] = static_cast<double>(border->mesh->indices.size() / 3);
}
BENCHMARK(BM_OutlineDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
