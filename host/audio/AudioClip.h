#pragma once
// AudioClip and AudioClips: named sounds and the registry that holds them.
//
// Clips are generated or loaded by name at start-up and registered here; sources hold them by
// shared pointer, so a clip outlives its registry entry while a source still uses it. Samples are
// optional (the null backend needs only the length); when given they are interleaved floats in
// -1..1 at `frequency` per second per channel. A test Driver keeps the clips registered before it
// started and drops those registered while it ran.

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
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  // Registers (or replaces) the clip of that name and returns it. Without samples, `length` is the
  // clip's length; with samples the length follows from them.
  static AudioClipPtr Register(std::string name, float length, std::vector<float> samples = {}, int frequency = 44100,
                               int channels = 1);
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
