// Opening a window over others and closing it again, each in its own frame, as a player pressing
// pause and resume: the pause window is built once and reused. The argument is how many dialogs
// already stand open below it (the depth walk grows with them). Reported per open-and-close pair
// and, in frame_share_%, as a share of the 16.7 ms frame that the open or the close takes.
#include <benchmark/benchmark.h>

#include <chrono>

#include "host/core/GameObject.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/widgets/UIRoot.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowTemplates.h"

namespace {

void BM_PauseOpenAndClose(benchmark::State& state) {
  host::testing::Driver driver;
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  auto* cam = host::GameObject::Create("UI Camera");
  cam->SetLayer(host::Camera::kUiLayer);
  cam->AddComponent<host::Camera>(host::Camera::Role::UI);
  auto* root = host::GameObject::Create("UI Root");
  root->SetLayer(host::Camera::kUiLayer);
  root->AddComponent<host::UIRoot>();
  WindowTemplates::Register();
  WindowManager* manager = WindowTemplates::CreateManager(root)->GetComponent<WindowManager>();
  const WindowIds below[] = {WindowIds::notice_window, WindowIds::one_button_window, WindowIds::two_button_window,
                             WindowIds::two_button_window2, WindowIds::rate_window,  WindowIds::shar_window,
                             WindowIds::game_info_window, WindowIds::big_notice_window};
  for (int i = 0; i < state.range(0); ++i) manager->Open(below[i]);
  manager->Open(WindowIds::pause_window);  // built once, outside the timing
  manager->Close(WindowIds::pause_window);
  driver.Step();
  double seconds = 0, calls = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    manager->Open(WindowIds::pause_window);
    const auto t1 = std::chrono::steady_clock::now();
    driver.Step();
    const auto t2 = std::chrono::steady_clock::now();
    manager->Close(WindowIds::pause_window);
    const auto t3 = std::chrono::steady_clock::now();
    driver.Step();
    const auto t4 = std::chrono::steady_clock::now();
    seconds += std::chrono::duration<double>(t4 - t0).count();
    calls += std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count();
  }
  // Two frames per pair: the share is that of one frame holding an open or a close; open_close_%
  // is the manager's own part of it (the rest is the frame's widget passes).
  const double n = double(state.iterations());
  state.counters["frame_share_%"] = seconds / n / 2 / (1.0 / 60) * 100;
  state.counters["open_close_%"] = calls / n / 2 / (1.0 / 60) * 100;
}
BENCHMARK(BM_PauseOpenAndClose)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
