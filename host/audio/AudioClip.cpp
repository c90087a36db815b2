/*
 * Keeps the clips in one map of shared pointers. Replacing or clearing entries leaves clips that
 * are still held intact, and Save copies the pointers, not the samples.
 */
#include "host/audio/AudioClip.h"

#include <map>

namespace host {
namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Registry() {
  static std::map<std::string, AudioClipPtr, std::less<>> clips;
  return clips;
}

}  // namespace

AudioClipPtr AudioClips::Register(std::string name, float length, std::vector<float> samples, int frequency,
                                  int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->frequency = frequency > 0 ? frequency : 44100;
  clip->channels = channels > 0 ? channels : 1;
  // Samples are counted over all channels: 88200 floats in stereo at 44100 last 88200 / (44100 *
  // 2) = 1 second. This must run before the samples are moved away.
  clip->length =
      samples.empty() ? (length > 0 ? length : 0) : float(samples.size()) / float(clip->frequency * clip->channels);
  clip->samples = std::move(samples);
  AudioClipPtr shared = clip;
  Registry()[std::move(name)] = shared;
  return shared;
}

AudioClipPtr AudioClips::Get(std::string_view name) {
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

void AudioClips::Clear() { Registry().clear(); }

AudioClips::Saved AudioClips::Save() { return Registry(); }

void AudioClips::Restore(Saved saved) { Registry() = std::move(saved); }

}  // namespace host
