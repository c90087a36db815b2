#pragma once
// OpenALAudioBackend: plays audio sources through OpenAL Soft, the backend of the window build.
//
// Each voice is one OpenAL source, with up to kOneShotsPerVoice more for one-shots. Clips are
// uploaded as 16-bit buffers the first time they play and kept while the backend lives; a clip
// with a length but no samples plays that long in silence. Pitch is OpenAL's own (speed and length
// together), clamped to 0.01..10.
//
// Install() opens the default device once and makes this backend current; when there is no
// device, or it fails, it logs one line and the null backend plays instead, so the game goes on
// silent. OpenAL Soft's drivers can be chosen with ALSOFT_DRIVERS (CI uses "null": full mixing,
// no sound card). No OpenAL header is seen outside this file pair.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/audio/AudioBackend.h"

namespace host {

class OpenALAudioBackend : public AudioBackend {
 public:
  static constexpr int kOneShotsPerVoice = 8;

  // Opens the named device (the default one for an empty name); null, with the reason, on failure.
  static std::unique_ptr<OpenALAudioBackend> Open(const std::string& device, std::string& error);
  // Makes OpenAL the current backend, or the null backend when it cannot open; true with OpenAL.
  // Once OpenAL is current, further calls change nothing.
  static bool Install(const std::string& device = "");

  ~OpenALAudioBackend() override;

  Voice CreateVoice() override;
  void DestroyVoice(Voice voice) override;
  void Play(Voice voice, const AudioClipPtr& clip, bool loop, float volume, float pitch, float startTime) override;
  void PlayOneShot(Voice voice, const AudioClipPtr& clip, float volume, float pitch) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void SetPitch(Voice voice, float pitch) override;
  void SetLoop(Voice voice, bool loop) override;
  bool IsPlaying(Voice voice) const override;
  float GetTime(Voice voice) const override;

  // What the device holds for a voice's main source, for tests: gain, pitch, looping.
  float gain(Voice voice) const;
  float pitch(Voice voice) const;
  bool looping(Voice voice) const;
  // The device's name.
  const std::string& deviceName() const { return deviceName_; }

 private:
  struct Device;
  struct VoiceState {
    unsigned source = 0;
    std::vector<unsigned> oneShots;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
  };

  OpenALAudioBackend() = default;
  unsigned BufferFor(const AudioClipPtr& clip);
  const VoiceState* Find(Voice voice) const;

  std::unique_ptr<Device> device_;
  std::string deviceName_;
  std::unordered_map<Voice, VoiceState> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<unsigned> staleBuffers_;
  Voice next_ = 1;
};

}  // namespace host
