#pragma once
// OpenALAudioBackend: plays audio sources through OpenAL Soft, the backend of the window build.
//
// Each voice is one OpenAL source, with up to kOneShotsPerVoice more for one-shots. A clip becomes
// a 16-bit buffer when it loads (Preload) or first plays and is kept while the backend lives: float
// samples are converted, a file clip is read from its file and the read copy let go at once, a
// clip with a length but no samples plays that long in silence. A streamed clip (AudioClip.h) is
// not held: its voice queues kStreamBuffers buffers of kStreamBufferSeconds read from the file,
// and a thread of the backend refills each as the device finishes it, wrapping round for a loop.
// Pitch is OpenAL's own (speed and length together), clamped to 0.01..10.
//
// Install() opens the default device once and makes this backend current; when there is no
// device, or it fails, it logs one line and the null backend plays instead, so the game goes on
// silent. OpenAL Soft's drivers can be chosen with ALSOFT_DRIVERS (CI uses "null": full mixing,
// no sound card). No OpenAL header is seen outside this file pair.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "host/audio/AudioBackend.h"

namespace host {

class OpenALAudioBackend : public AudioBackend {
 public:
  static constexpr int kOneShotsPerVoice = 8;
  static constexpr int kStreamBuffers = 4;
  static constexpr float kStreamBufferSeconds = 0.25f;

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
  void Preload(const AudioClipPtr& clip) override;
  bool IsPlaying(Voice voice) const override;
  float GetTime(Voice voice) const override;

  // What the device holds for a voice's main source, for tests: gain, pitch, looping.
  float gain(Voice voice) const;
  float pitch(Voice voice) const;
  bool looping(Voice voice) const;
  // Sound buffers the backend holds for whole clips (streams not counted), for tests.
  std::size_t heldClips() const;
  // The device's name.
  const std::string& deviceName() const { return deviceName_; }

 private:
  struct Device;
  struct Stream;
  struct VoiceState {
    VoiceState();
    VoiceState(VoiceState&&) noexcept;
    ~VoiceState();
    unsigned source = 0;
    std::vector<unsigned> oneShots;
    std::unique_ptr<Stream> stream;  // made the first time the voice plays a streamed clip
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
  };

  OpenALAudioBackend() = default;
  unsigned BufferFor(const AudioClipPtr& clip);
  const VoiceState* Find(Voice voice) const;
  bool StartStream(VoiceState& v, const AudioClipPtr& clip, bool loop, float startTime);
  void StopStream(VoiceState& v);
  // Reads the next stretch of the stream into the buffer and queues it; false when nothing is left.
  bool Queue(VoiceState& v, unsigned buffer);
  // Played to its end, or stopped.
  bool StreamFinished(const VoiceState& v) const;
  // The streaming thread: refills what the device has played, every few milliseconds.
  void Pump();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread pump_;

  std::unique_ptr<Device> device_;
  std::string deviceName_;
  std::unordered_map<Voice, VoiceState> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<unsigned> staleBuffers_;
  Voice next_ = 1;
};

}  // namespace host
