// brillora: the game. Until the window build lands it runs the game's frames headless: it loads the
// first scene that exists, steps a number of frames and exits. The window build replaces this loop
// with one that paces frames to the wall clock and draws each one.
//
//   brillora [--res DIR] [--frames N]
//
// --res    the resource folder (default: "res" beside the executable, else the build's folder)
// --frames how many frames to run (default 600, ten seconds of game time)
//
// Preferences are kept in FilePreferenceStore::DefaultFile() ($XDG_DATA_HOME/brillora or
// ~/.local/share/brillora).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "host/audio/OpenALAudioBackend.h"
#include "host/audio/SoundSynth.h"
#include "host/core/Application.h"
#include "host/core/Frame.h"
#include "host/core/Log.h"
#include "host/core/SceneGraph.h"
#include "host/core/SceneManager.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"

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

int Usage() {
  host::Log::Error("usage: brillora [--res DIR] [--frames N]");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path res = DefaultResourceFolder();
  long frames = 600;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage();
    if (arg == "--res") {
      res = argv[++i];
    } else if (arg == "--frames") {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || frames < 0) return Usage();
    } else {
      return Usage();
    }
  }

  host::Resources::SetRoot(res);
  if (!host::Settings::LoadFromResources()) host::Log::Warning("no settings file in " + res.string());
  // The player's preferences live in the user's data folder; the store writes them on pause and quit.
  host::PreferenceStore::Install(
      std::make_unique<host::FilePreferenceStore>(host::FilePreferenceStore::DefaultFile()));
  // Sound: the device once (silent when there is none), then every clip from its recipe.
  host::OpenALAudioBackend::Install();
  if (const auto recipes = host::Resources::LoadText("Sound/recipes"))
    host::SoundSynth::RegisterAll(*recipes);
  else
    host::Log::Warning("no sound recipes in " + res.string());
  host::Log::Info("Brillora started");

  for (const char* scene : {"Splash", "Threematch"})
    if (host::SceneManager::HasScene(scene)) {
      host::SceneManager::LoadScene(scene);
      break;
    }
  for (long f = 0; f < frames && !host::Application::quitRequested(); ++f) host::Frame::Step();
  host::Application::NotifyQuit();
  host::Frame::Step();
  // OnDestroy of whatever is left runs before the program ends.
  host::SceneGraph::Reset();
  // Let go of the file store here, so what those hooks changed is written while the log still exists.
  host::PreferenceStore::Install(std::make_unique<host::PreferenceStore>());
  return 0;
}
