// brillora: the game. It opens the window and runs the game's frames paced to 60 a second, drawing
// each one, until the window is closed; with --headless it runs them without a display instead and
// exits after a number of frames. Either way it opens on the splash, runs start-up on the title and
// lands on the world map (on a first play, in stage 1); a stage button starts that stage.
//
//   brillora [--res DIR] [--stage N] [--frames N] [--headless] [--help]
//   brillora --editor [--stage N] [--set S] [--res DIR]
//
// --res      the resource folder (default: "res" beside the executable, else the build's folder)
// --stage    after start-up, go straight into this stage, bypassing the map (a clear goes on to the
//            next stage, a fail plays it again)
// --frames   how many frames to run (headless default 600, ten seconds of game time; the window
//            runs until it is closed unless given)
// --headless no window: the frames run as fast as they can and nothing is drawn
// --editor   the stage editor on stage N (default 1) of set S (0 to 25, default 0: "Assets/Data/
//            Stage/A/"), in its own landscape window; a stage that is nowhere yet opens blank
// (--help says the same to the player, with the keys.) The sound clips are loaded from the
// resource folder's Sound/, where the build rendered them.
//
// Preferences are kept in FilePreferenceStore::DefaultFile() ($XDG_DATA_HOME/brillora or
// ~/.local/share/brillora).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "host/clients/ClientRecord.h"
#include "host/audio/OpenALAudioBackend.h"
#include "host/audio/AudioClip.h"
#include "host/core/Application.h"
#include "host/core/Frame.h"
#include "host/core/Log.h"
#include "host/core/SceneGraph.h"
#include "host/core/SceneManager.h"
#include "host/io/Number.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/sdl/Desktop.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteBook.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/sdl/Window.h"
#include "host/view/Camera.h"
#include "host/view/Input.h"

#include "app/editor/EditorMode.h"
#include "app/scenes/GameScene.h"
#include "frame/DataManager.h"
#include "services/FirebaseManager.h"

namespace {

std::filesystem::path DefaultResourceFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = exe.parent_path() / "res";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return BRILLORA_RES_DIR;
}

constexpr const char* kUsage =
    "usage: brillora [--res DIR] [--stage N] [--frames N] [--headless] [--help]\n"
    "       brillora --editor [--stage N] [--set S] [--res DIR]";

constexpr const char* kHelp = R"(
Plays Brillora in a window: the splash, the title, then the world map of stages (a first play goes
straight into stage 1).

Options:
  --res DIR     the resource folder the build packed (default: "res" beside the game, else the
                build's own)
  --stage N     after start-up, straight into stage N (a whole number from 1), never the map:
                a clear goes on to the next stage, a fail plays the same one again
  --frames N    stop after N frames, 60 a second (the window otherwise runs until it is closed;
                with --headless the default is 600, ten seconds of game time)
  --headless    no window: the frames run as fast as they can and nothing is drawn
  --editor      the stage editor, on --stage N (default 1) of --set S (0 to 25, default 0),
                in its own landscape window; Play plays the edited stage and F5 comes back
  --set S       the editor's stage set: 0 edits Assets/Data/Stage/A/, 1 .../B/, and so on
  -h, --help    show this text

In the window:
  press a piece and drag it onto a neighbour   swap the two (three or more in a row burst)
  F11                                          full screen, and back to the window
  Escape                                       back
  the window's close button                    quit (the window keeps its size and place)
)";

int Usage() {
  host::Log::Error(std::string(kUsage) + " (brillora --help says more)");
  return 2;
}

// How many stage files the resource folder holds ("Data/Stage/N"), and the highest number.
std::pair<int, int> StagesIn(const std::filesystem::path& res) {
  int count = 0, highest = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(res / "Data/Stage", ec), end; !ec && it != end; it.increment(ec)) {
    if (const auto n = host::ParseNumber<int>(it->path().stem().string()); n && *n >= 1) {
      ++count;
      highest = std::max(highest, *n);
    }
  }
  return {count, highest};
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path res = DefaultResourceFolder();
  long frames = -1;  // headless: 600; the window: until it is closed
  bool headless = false;
  bool editor = false;
  int set = 0;
  int stage = 0;  // 0: through the map
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("%s\n%s", kUsage, kHelp);
      std::printf("\nPreferences are kept in %s.\n", host::FilePreferenceStore::DefaultFile().c_str());
      return 0;
    }
    if (arg == "--headless") {
      headless = true;
      continue;
    }
    if (arg == "--editor") {
      editor = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    if (arg == "--res") {
      res = argv[++i];
      std::error_code ec;
      if (!std::filesystem::is_directory(res, ec)) {
        const bool there = std::filesystem::exists(res, ec);
        host::Log::Error("--res " + res.string() + (there ? ": not a folder" : ": no such folder"));
        return 2;
      }
      // A folder the packer did not fill would start a game with no settings, texts or stages.
      if (!std::filesystem::is_regular_file(res / "settings.json", ec)) {
        host::Log::Error("--res " + res.string() + ": not a resource folder (it holds no settings.json)");
        return 2;
      }
    } else if (arg == "--frames") {
      // Refused, not saturated, when out of range.
      const auto count = host::ParseNumber<long>(argv[++i]);
      if (!count || *count < 0) {
        host::Log::Error(std::string("--frames ") + argv[i] + ": not a whole number from 0 to " +
                         std::to_string(std::numeric_limits<long>::max()));
        return 2;
      }
      frames = *count;
    } else if (arg == "--stage") {
      const auto n = host::ParseNumber<int>(argv[++i]);
      if (!n || *n < 1) {
        host::Log::Error(std::string("--stage ") + argv[i] + ": not a stage number (a whole number from 1)");
        return 2;
      }
      stage = *n;
    } else if (arg == "--set") {
      const auto n = host::ParseNumber<int>(argv[++i]);
      if (!n || *n < 0 || *n > 25) {
        host::Log::Error(std::string("--set ") + argv[i] + ": not a stage set (a whole number from 0 to 25)");
        return 2;
      }
      set = *n;
    } else {
      return Usage();
    }
  }

  host::Resources::SetRoot(res);
  // A missing or unreadable settings file is logged by the loader; the game goes on with defaults.
  host::Settings::LoadFromResources();
  // A stage that is not there is refused before any window opens; a broken one is named by its loader.
  // The editor opens such a stage blank instead.
  if (!editor && set != 0) {
    host::Log::Error("--set " + std::to_string(set) + ": only the editor (--editor) takes a stage set");
    return 2;
  }
  if (!editor && stage > 0 && !host::Resources::LoadBytes(DataManager::StageResource(stage))) {
    const auto [count, highest] = StagesIn(res);
    host::Log::Error("--stage " + std::to_string(stage) + ": no such stage in " + res.string() +
                     (count == 0 ? std::string(" (it holds no stages)")
                                 : " (it holds " + std::to_string(count) + (count == 1 ? " stage" : " stages") +
                                       ", up to " + std::to_string(highest) + ")"));
    return 2;
  }
  if (!editor && stage > 0 && !DataManager::LoadStage(stage, 0)) return 2;
  // The player's preferences live in the user's data folder; the store writes them on pause and quit.
  host::PreferenceStore::Install(std::make_unique<host::FilePreferenceStore>(host::FilePreferenceStore::DefaultFile()));
  // Analytics events go to <data folder>/analytics.jsonl (attribution beside it); the phone services'
  // stand-ins keep their records and the cloud/ folder there too.
  FirebaseManager::SetLogFolder(host::FilePreferenceStore::DefaultFile().parent_path());
  host::ClientRecord::SetDataFolder(host::FilePreferenceStore::DefaultFile().parent_path());
  // Sound: the device once (silent when there is none), then every clip the packer rendered.
  host::OpenALAudioBackend::Install();
  if (host::AudioClips::LoadFolder(res / "Sound") == 0) host::Log::Warning("no sound clips in " + (res / "Sound").string());
  host::Log::Info("Brillora started");

  if (editor) {
    // Play from the editor goes through the play scene's editor path, never the map.
    GameScene::Register(0);
    EditorMode::Register(stage > 0 ? stage : 1, set);
    host::SceneManager::LoadScene(EditorMode::kScene);
  } else {
    GameScene::Register(stage);
    EditorMode::Register(1, 0);
    host::SceneManager::LoadScene(GameScene::kSplash);
  }
  if (headless) {
    if (frames < 0) frames = 600;
    for (long f = 0; f < frames && !host::Application::quitRequested(); ++f) host::Frame::Step();
  } else {
    host::sdl::Window::Options options;
    if (editor) {
      options.width = EditorMode::kWidth;
      options.height = EditorMode::kHeight;
      options.keyPrefix = EditorMode::kWindowKeys;
      options.title = "Brillora stage editor";
    }
    std::unique_ptr<host::sdl::Window> window = host::sdl::Window::Open(options);
    if (!window) {
      host::Log::Error("brillora: no display to open the window on (run with --headless to play without one)");
      host::PreferenceStore::Install(std::make_unique<host::PreferenceStore>());
      return 1;
    }
    host::Input::Install();
    EditorMode::SpriteExists = [&window](std::string_view name) { return window->renderer().spriteBook().Has(name); };
    // Any scene with a UI root draws its widgets; game code opens addresses on the desktop.
    host::sdl::WidgetDrawer widgets(window->renderer());
    host::Application::SetURLOpener(&host::sdl::Desktop::OpenURL);
    const long ran = window->Run(frames);
    host::Log::Info("brillora: " + std::to_string(ran) + " frames at " + std::to_string(window->lastRunFps()) +
                    " frames per second, " + std::to_string(window->lastRunDrawn()) + " drawn");
  }
  host::Application::NotifyQuit();
  host::Frame::Step();
  // OnDestroy of whatever is left runs before the program ends.
  host::SceneGraph::Reset();
  // Let go of the file store here, so what those hooks changed is written while the log still exists.
  host::PreferenceStore::Install(std::make_unique<host::PreferenceStore>());
  return 0;
}
