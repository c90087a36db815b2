// Drawing a stage-like frame with the software renderer into a 1080 by 1920 offscreen surface: 81
// cells with their floor and piece, cages, blocks and jam, two edge masks, two particle systems,
// a bolt, and the heads-up display's text and icons. Reported as the share of the 16.7 ms frame,
// whole and by part, plus start-up to the first drawn frame and resident memory afterwards.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "host/core/GameObject.h"
#include "host/sdl/Renderer.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/LightningBolt.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kCell = 0.72f;

enum Parts { kAll = 0, kBoard = 1, kText = 2, kEmpty = 3 };

host::SpriteRenderer* Sprite(const std::string& name, host::Vector3 at, int order) {
  host::GameObject* go = host::GameObject::Create(name);
  go->transform().SetPosition(at);
  auto* sr = go->AddComponent<host::SpriteRenderer>();
  sr->SetSprite(name);
  sr->SetSortingOrder(order);
  return sr;
}

void BuildStage(bool board) {
  host::GameObject* play = host::GameObject::Create("PlayCamera");
  play->AddComponent<host::Camera>(host::Camera::Role::PlayField);
  play->transform().SetPosition({0, 0, -10});
  host::GameObject* ui = host::GameObject::Create("UICamera");
  ui->AddComponent<host::Camera>(host::Camera::Role::UI);
  ui->transform().SetPosition({0, 0, -10});
  if (!board) return;
  static const char* kinds[] = {"item_", "item_", "item_", "item_", "item_linex_", "item_bomb_"};
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const host::Vector3 at{(x - 4) * kCell, (4 - y) * kCell, 0};
      const int i = y * 9 + x;
      Sprite((x + y) & 1 ? "panel_floor_02" : "panel_floor_01", at + host::Vector3{0, 0, 1}, 0);
      if (i % 13 == 5) {
        Sprite("panel_bread_02", at, 2);
        continue;
      }
      if (i % 11 == 3) Sprite("panel_jam", at + host::Vector3{0, 0, 0.5f}, 0);
      Sprite(std::string(kinds[i % 6]) + "0" + std::to_string(i % 6 + 1), at, 1);
      if (i % 7 == 2) Sprite("panel_ice_cage_02", at + host::Vector3{0, 0, -0.5f}, 3);
    }
  // Edge masks hide pieces dropping in above the board.
  for (float x : {-2.f, 2.f}) {
    host::GameObject* m = host::GameObject::Create("EdgeMask");
    m->transform().SetPosition({x * kCell, 5 * kCell, 0});
    m->transform().SetLocalScale({4, 1, 1});
    auto* mask = m->AddComponent<host::SpriteMask>();
    mask->SetSprite("mask_square");
    mask->SetCustomRangeActive(true);
    mask->SetBackSortingOrder(0);
    mask->SetFrontSortingOrder(1);
  }
  for (float x : {-1.5f, 1.5f}) {
    host::GameObject* p = host::GameObject::Create("Burst");
    p->transform().SetPosition({x, 0, -2});
    auto* ps = p->AddComponent<host::ParticleSystem>();
    ps->SetStartLifetime(1.f);
    ps->SetStartSize(0.5f);
  }
  host::GameObject* b = host::GameObject::Create("Bolt");
  auto* bolt = b->AddComponent<host::LightningBolt>();
  bolt->SetStartPosition({-2, -2, -2});
  bolt->SetEndPosition({2, 2, -2});
  bolt->Trigger();
}

// The heads-up display's text and icons, drawn after the UI camera.
void Hud(host::sdl::Renderer& r, const host::Camera& camera, int frame) {
  if (camera.role() != host::Camera::Role::UI) return;
  host::sdl::TextStyle big{"Font/Cafe24Ohsquare", 72};
  big.outline = 3;
  host::sdl::TextStyle small{"Font/CookieRun Bold", 40};
  small.outline = 2;
  r.DrawText("Moves", {40, 1760, 300, 60}, small);
  r.DrawText(std::to_string(25 - frame / 600), {40, 1660, 300, 100}, big);
  r.DrawText("Score " + std::to_string(1200 + 60 * (frame / 30)), {380, 1700, 660, 100}, big);
  for (int g = 0; g < 3; ++g) {
    r.DrawSprite("item_0" + std::to_string(g + 1), {380.f + g * 220.f, 1560, 100, 100});
    r.DrawText(std::to_string(10 + g), {490.f + g * 220.f, 1560, 100, 100}, small);
    r.DrawSprite("ui_star", {360.f + g * 130.f, 120, 110, 110});
  }
}

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

void BM_StageFrame(benchmark::State& state) {
  const int parts = static_cast<int>(state.range(0));
  auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
  host::testing::Driver driver;
  BuildStage(parts == kAll || parts == kBoard);
  int frame = 0;
  if (parts == kAll || parts == kText)
    renderer->AddDrawer([&frame](host::sdl::Renderer& r, const host::Camera& c) { Hud(r, c, frame); });
  driver.Step(2);
  renderer->DrawScene();

  double seconds = 0;
  for (auto _ : state) {
    driver.Step();
    const auto t0 = std::chrono::steady_clock::now();
    renderer->DrawScene();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frame;
  }
  state.counters["share_of_frame_%"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
  static const char* kLabels[] = {"whole frame", "board sprites only", "text and icons only", "background only"};
  state.SetLabel(kLabels[parts]);
}
BENCHMARK(BM_StageFrame)->Arg(kAll)->Arg(kBoard)->Arg(kText)->Arg(kEmpty)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up: the sprite book painted, the fonts opened, the atlas made and the first frame drawn.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  double rss = 0;
  for (auto _ : state) {
    host::testing::Driver driver;
    auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
    BuildStage(true);
    int frame = 0;
    renderer->AddDrawer([&frame](host::sdl::Renderer& r, const host::Camera& c) { Hud(r, c, frame); });
    renderer->DrawScene();
    rss = ResidentMegabytes();
  }
  state.counters["resident_MB"] = rss;
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
