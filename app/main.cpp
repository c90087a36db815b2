// brillora: the game. Until the window build lands it runs the game's frames headless: it loads the
// first scene that exists, steps a number of frames and exits. The window build replaces this loop
// with one that paces frames to the wall clock and draws each one.
//
//   brillora [--res DIR] [--frames N] [--help]
//
// --res    the resource folder (default: "res" beside the executable, else the build's folder)
// --frames how many frames to run (default 600, ten seconds of game time)
//
// Preferences are kept in FilePreferenceStore::DefaultFile() ($XDG_DATA_HOME/brillora or
// ~/.local/share/brillora).
#include <cstdio>
#include <filesystem>
#include <limits>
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
#include "host/io/Number.h"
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

constexpr const char* kUsage = "usage: brillora [--res DIR] [--frames N] [--help]";

int Usage() {
  host::Log::Error(kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path res = DefaultResourceFolder();
  long frames = 600;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("%s\n", kUsage);
      return 0;
    }
    if (i + 1 >= argc) return Usage();
    if (arg == "--res") {
      res = argv[++i];
      std::error_code ec;
      if (!std::filesystem::is_directory(res, ec)) {
        host::Log::Error("--res " + res.string() + ": no such folder");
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
