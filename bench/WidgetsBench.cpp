// A window with a list of 300 rows (a sprite, a label and a button's collider each) scrolled by the
// pointer, every frame laid out and turned into the draw list a renderer takes. Reported as time per
// frame and, in frame_share_%, as a share of the 16.7 ms frame. The second case shows the same list
// through the wrapping list's ten re-used rows. The third lays the 300 rows out and draws the whole
// frame (background and widgets) into an offscreen 1080 x 1920 surface with the software renderer;
// draw_share_% is the drawing's part alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "host/core/GameObject.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/view/Input.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIDragScrollView.h"
#include "host/widgets/UIDrawList.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UIScrollView.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/UIWrapContent.h"

namespace {

constexpr int kRecords = 300;

host::GameObject* Make(const std::string& name, host::GameObject* parent, host::Vector3 at = {}) {
  auto* go = host::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  go->SetLayer(host::Camera::kUiLayer);
  go->transform().SetLocalPosition(at);
  return go;
}

// A row: a backdrop sprite that takes the drag, a stage label, a star sprite.
host::GameObject* Row(host::GameObject* parent, int i) {
  auto* row = Make("row" + std::to_string(i), parent, {0, -100.f * float(i), 0});
  row->AddComponent<host::UIBoxCollider>();
  auto* back = row->AddComponent<host::UISprite>();
  back->SetSpriteName("ui_button_orange");
  back->SetType(host::UISprite::Type::Sliced);
  back->SetDimensions(580, 90);
  back->SetAutoResizeBoxCollider(true);
  row->AddComponent<host::UIDragScrollView>();
  auto* label = Make("label", row, {-100, 0, 0})->AddComponent<host::UILabel>();
  label->SetDimensions(300, 50);
  label->SetDepth(2);
  label->SetText("Stage " + host::UILabel::FormatNumber(1000 + i));
  auto* star = Make("star", row, {200, 0, 0})->AddComponent<host::UISprite>();
  star->SetSpriteName("ui_star");
  star->SetDimensions(60, 60);
  star->SetDepth(1);
  return row;
}

struct Window {
  host::testing::Driver driver;
  host::GameObject* root = nullptr;
  host::UIScrollView* view = nullptr;
  host::GameObject* content = nullptr;

  explicit Window(bool wrap, int screenWidth = 640, int screenHeight = 1136) {
    driver.SetScreenSize(screenWidth, screenHeight);
    auto* cam = Make("camera", nullptr, {0, 0, -10});
    cam->AddComponent<host::Camera>(host::Camera::Role::UI);
    root = Make("root", nullptr);
    root->AddComponent<host::UIRoot>();
    auto* windowPanel = Make("window", root)->AddComponent<host::UIPanel>();
    windowPanel->SetDepth(10);
    auto* frame = Make("frame", windowPanel->gameObject())->AddComponent<host::UISprite>();
    frame->SetSpriteName("ui_window");
    frame->SetType(host::UISprite::Type::Sliced);
    frame->SetDimensions(620, 900);
    auto* list = Make("list", windowPanel->gameObject())->AddComponent<host::UIPanel>();
    list->SetDepth(11);
    list->SetClipping(host::UIPanel::Clipping::Clip);
    list->SetBaseClipRegion({0, 0}, {600, 800});
    view = list->gameObject()->AddComponent<host::UIScrollView>();
    auto* size = Make("size", list->gameObject(), {0, 400, 0})->AddComponent<host::UIWidget>();
    size->SetPivot(host::UIWidget::Pivot::Top);
    size->SetDimensions(600, 100 * kRecords);
    content = Make("content", list->gameObject(), {0, 350, 0});
    const int rows = wrap ? 10 : kRecords;
    for (int i = 0; i < rows; ++i) Row(content, i);
    if (wrap) {
      auto* w = content->AddComponent<host::UIWrapContent>();
      w->itemSize = 100;
      w->minIndex = 1 - kRecords;
      w->maxIndex = 0;
      w->onInitializeItem = [](host::GameObject* row, int, int real) {
        row->transform().Find("label")->gameObject()->GetComponent<host::UILabel>()->SetText(
            "Stage " + host::UILabel::FormatNumber(1000 - real));
      };
    }
    driver.Step(2);
  }
};

void RunScrolling(benchmark::State& state, bool wrap) {
  Window w(wrap);
  std::vector<host::DrawItem> items;
  // The pointer holds a row and drags the list up and down by 6 px a frame.
  host::Input::QueuePointerDown({320, 568});
  w.driver.Step();
  float y = 568, dir = 6;
  std::size_t drawn = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    y += dir;
    if (y > 968 || y < 168) dir = -dir;
    host::Input::QueuePointerMove({320, y});
    w.driver.Step();
    host::UIDrawList::Collect(items);
    drawn += items.size();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  benchmark::DoNotOptimize(drawn);
  state.counters["frame_share_%"] =
      100.0 * seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())) / 0.0167;
  state.counters["items_drawn"] = double(items.size());
}

void BM_ScrollList300RowsDrawn1080x1920(benchmark::State& state) {
  static host::sdl::Renderer* renderer = host::sdl::Renderer::CreateOffscreen(1080, 1920).release();
  if (!renderer) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  Window w(false, 1080, 1920);
  host::sdl::WidgetDrawer drawer(*renderer);
  host::Input::QueuePointerDown({540, 960});
  w.driver.Step();
  renderer->DrawScene();
  float y = 960, dir = 10;
  double drawing = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    y += dir;
    if (y > 1640 || y < 280) dir = -dir;
    host::Input::QueuePointerMove({540, y});
    w.driver.Step();
    const auto before = std::chrono::steady_clock::now();
    renderer->DrawScene();
    drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double frames = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["frame_share_%"] = 100.0 * seconds / frames / 0.0167;
  state.counters["draw_share_%"] = 100.0 * drawing / frames / 0.0167;
}

void BM_ScrollList300Rows(benchmark::State& state) { RunScrolling(state, false); }
void BM_WrapList300Records10Rows(benchmark::State& state) { RunScrolling(state, true); }

BENCHMARK(BM_ScrollList300Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapList300Records10Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollList300RowsDrawn1080x1920)->Unit(benchmark::kMicrosecond);

}  // namespace
