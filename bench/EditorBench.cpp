// The stage editor: one software frame of its window at 1080 by 1920 with a full stage (stage 12:
// every cell painted, rings, magic colours, trees) and its whole palette, as the share of the 16.7 ms
// frame, waiting and with one cell repainted each frame; and LoadStage and SaveStage, each with its
// packing, of that stage.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/editor/EditorMode.h"
#include "editor/CompManager.h"
#include "editor/EditorManager.h"
#include "frame/DataManager.h"
#include "host/core/SceneManager.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteBook.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/testing/Driver.h"

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kStage = 12;

// A stage folder and a resource folder of its own, so packing writes nowhere else.
struct Folders {
  fs::path root = fs::temp_directory_path() / "brillora-editor-bench";
  Folders() {
    fs::remove_all(root);
    fs::create_directories(root / "stages" / "A");
    fs::create_directories(root / "res" / "Data" / "Stage");
    fs::copy(fs::path(BRILLORA_RES_DIR) / "Editor", root / "res" / "Editor", fs::copy_options::recursive);
    fs::copy_file(fs::path(BRILLORA_RES_DIR) / "Data" / "Stage" / std::to_string(kStage),
                  root / "res" / "Data" / "Stage" / std::to_string(kStage));
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    host::Resources::SetRoot(root / "res");
    DataManager::Path_Stage = (root / "stages").string() + "/";
  }
  ~Folders() {
    DataManager::Path_Stage = "Assets/Data/Stage/";
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

EditorManager* OpenEditor(host::testing::Driver& driver) {
  EditorMode::Register(kStage, 0);
  host::SceneManager::LoadScene(EditorMode::kScene);
  driver.Step(3);
  return EditorManager::Instance.get();
}

void BM_EditorFrame(benchmark::State& state) {
  // 0: waiting, drawn anyway; 1: one cell repainted each frame; 2: waiting, as the window draws it
  // (a frame that looks as the last one is not drawn).
  const int mode = static_cast<int>(state.range(0));
  const bool repaint = mode == 1;
  Folders folders;
  auto renderer = host::sdl::Renderer::CreateOffscreen(kWidth, kHeight);
  EditorMode::SpriteExists = [&renderer](std::string_view n) { return renderer->spriteBook().Has(n); };
  host::testing::Driver driver;
  driver.SetScreenSize(kWidth, kHeight);
  EditorManager* editor = OpenEditor(driver);
  host::sdl::WidgetDrawer widgets(*renderer);
  driver.Step();
  renderer->DrawScene();
  ItemComp* colours[] = {CompManager::GetItemComp(ItemType::Normal, ColorType::RED),
                         CompManager::GetItemComp(ItemType::Normal, ColorType::BLUE)};
  long frame = 0;
  double seconds = 0;
  for (auto _ : state) {
    if (repaint && editor) editor->GetEBoard(40)->SetItem(colours[frame % 2], true);
    ++frame;
    driver.Step();
    const auto t0 = std::chrono::steady_clock::now();
    if (mode == 2) renderer->DrawSceneIfChanged();
    else renderer->DrawScene();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["share_of_frame_%"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
  static const char* kLabels[] = {"waiting, drawn", "one cell repainted each frame", "waiting, as the window draws"};
  state.SetLabel(kLabels[mode]);
  EditorMode::SpriteExists = nullptr;
}
BENCHMARK(BM_EditorFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading packs the stage's file first; saving writes and packs it.
void BM_EditorLoadSave(benchmark::State& state) {
  const bool save = state.range(0) != 0;
  Folders folders;
  host::testing::Driver driver;
  EditorManager* editor = OpenEditor(driver);
  if (!editor || !editor->SaveStage()) {
    state.SkipWithError("the stage does not save");
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = save ? editor->SaveStage() : (editor->LoadStage(), editor->diskFault().empty());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) state.SkipWithError(editor->countText().c_str());
  }
  state.counters["share_of_frame_%"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
  state.SetLabel(save ? "SaveStage with packing" : "LoadStage with packing");
}
BENCHMARK(BM_EditorLoadSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
