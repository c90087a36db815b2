// The gold shop drawn over a full-screen backdrop into a 1080 x 1920 offscreen surface with the
// software renderer, one frame (step and draw) per iteration, in frame_share_% of the 16.7 ms
// frame; draw_share_% is the drawing alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "frame/GameManager.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UISprite.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowTemplates.h"

namespace {

void BM_ShopDrawn1080x1920(benchmark::State& state) {
  static host::sdl::Renderer* renderer = host::sdl::Renderer::CreateOffscreen(1080, 1920).release();
  if (!renderer) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  host::testing::Driver driver;
  driver.SetScreenSize(1080, 1920);
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  host::sdl::WidgetDrawer drawer(*renderer);
  auto* cam = host::GameObject::Create("UI Camera");
  cam->SetLayer(host::Camera::kUiLayer);
  cam->AddComponent<host::Camera>(host::Camera::Role::UI);
  auto* root = host::GameObject::Create("UI Root");
  root->SetLayer(host::Camera::kUiLayer);
  root->AddComponent<host::UIRoot>();
  auto* back = host::GameObject::Create("Backdrop", &root->transform());
  back->SetLayer(host::Camera::kUiLayer);
  auto* sprite = back->AddComponent<host::UISprite>();
  sprite->SetSpriteName("ui_white");
  sprite->SetDimensions(1080, 1920);
  TableDataManager* tables = TableDataManager::Instance();
  tables->Load_LocalizingTable();
  tables->Load_Shop();
  WindowTemplates::Register();
  WindowManager* manager = WindowTemplates::CreateManager(root)->GetComponent<WindowManager>();
  if (!manager->Open<ShopWindow>(WindowIds::shop_window)) {
    state.SkipWithError("no shop window");
    return;
  }
  driver.Advance(0.5f);
  renderer->DrawScene();
  double drawing = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    driver.Step();
    const auto before = std::chrono::steady_clock::now();
    renderer->DrawScene();
    drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double frames = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["frame_share_%"] = 100.0 * seconds / frames / 0.0167;
  state.counters["draw_share_%"] = 100.0 * drawing / frames / 0.0167;
}
BENCHMARK(BM_ShopDrawn1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
