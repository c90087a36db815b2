#include "host/audio/AudioClip.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "host/audio/AudioBackend.h"
#include "host/audio/AudioFile.h"
#include "host/core/Log.h"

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

AudioClipPtr AudioClips::Load(std::string name, const std::filesystem::path& file, std::string& error) {
  AudioFile reader;
  if (!reader.Open(file, error)) return nullptr;
  const AudioFile::Format& f = reader.format();
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->frequency = f.frequency;
  clip->channels = f.channels;
  clip->length = f.seconds();
  clip->file = file;
  clip->dataOffset = f.dataOffset;
  clip->frames = f.frames;
  clip->streamed = clip->length > kStreamSeconds;
  AudioClipPtr shared = clip;
  if (!shared->streamed) AudioBackend::Current().Preload(shared);
  Registry()[std::move(name)] = shared;
  return shared;
}

int AudioClips::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".wav") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  int count = 0;
  for (const auto& file : files) {
    std::string error;
    if (Load(file.stem().string(), file, error))
      ++count;
    else
      Log::Warning("Sound: " + error);
  }
  return count;
}

AudioClipPtr AudioClips::Get(std::string_view name) {
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

void AudioClips::Clear() { Registry().clear(); }

AudioClips::Saved AudioClips::Save() { return Registry(); }

void AudioClips::Restore(Saved saved) { Registry() = std::move(saved); }

}  // namespace host
