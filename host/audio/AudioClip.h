#pragma once
// AudioClip and AudioClips: named sounds and the registry that holds them.
//
// Clips are loaded by name at start-up and registered here; sources hold them by shared pointer,
// so a clip outlives its registry entry while a source still uses it. A clip's sound is one of:
//  - nothing but a length (the null backend needs no more; a device plays that long in silence);
//  - `samples` held in memory, interleaved floats in -1..1 (Register; tests and made-up sounds);
//  - a sound file (Load, LoadFolder; AudioFile.h): the clip keeps only where its samples lie. A
//    short clip is handed to the current backend as it loads (AudioBackend::Preload), so the device
//    holds the only copy; a long one (over kStreamSeconds: the music) is `streamed`, read from its
//    file a few buffers ahead while it plays and never held whole.
// Load clips after installing the backend that will play them: a backend installed later reads a
// file clip's samples again when it first plays it. A test Driver keeps the clips registered
// before it started and drops those registered while it ran.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {
namespace testing {
class Driver;
}

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  int frequency = 44100;
  int channels = 1;
  std::vector<float> samples;
  // A clip loaded from a file: the file and where its samples lie (AudioFile::Format).
  std::filesystem::path file;
  std::uint64_t dataOffset = 0;
  std::uint64_t frames = 0;
  // Read from its file while it plays instead of being held whole.
  bool streamed = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // Registers (or replaces) the clip of that name and returns it. Without samples, `length` is the
  // clip's length; with samples the length follows from them.
  static AudioClipPtr Register(std::string name, float length, std::vector<float> samples = {}, int frequency = 44100,
                               int channels = 1);
  // Clips longer than this stream from their file.
  static constexpr float kStreamSeconds = 4;
  // Loads a 16-bit WAV file as the clip `name` (replacing one of that name) and hands a short one to
  // the current backend; null with the reason when the file is not a clip.
  static AudioClipPtr Load(std::string name, const std::filesystem::path& file, std::string& error);
  // Loads every "*.wav" of the folder, each named by its file name without ".wav"; a bad file logs
  // "Sound: <reason>" and is skipped. Returns how many were loaded (0 for a missing folder).
  static int LoadFolder(const std::filesystem::path& folder);
  // The clip of that name, or null.
  static AudioClipPtr Get(std::string_view name);
  static void Clear();

 private:
  friend class testing::Driver;
  using Saved = std::map<std::string, AudioClipPtr, std::less<>>;
  static Saved Save();
  static void Restore(Saved saved);
};

}  // namespace host
