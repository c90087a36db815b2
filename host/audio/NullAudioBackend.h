#pragma once
// NullAudioBackend: plays nothing, but keeps time as if it did, so game code that waits for a sound
// to end behaves as with a real device. A clip is playing for its length divided by the pitch
// (for ever when looping), counted in unscaled game time (sound ignores the time scale); pause
// holds the position. Every clip started (Play and PlayOneShot) is recorded by name, in order.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/audio/AudioBackend.h"

namespace host {

class NullAudioBackend : public AudioBackend {
 public:
  // `clock` gives the time in seconds; by default the frame's unscaled time.
  explicit NullAudioBackend(std::function<double()> clock = {});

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

  // Names of the clips started, in order.
  const std::vector<std::string>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  // Effective volume of the voice, for tests.
  float volume(Voice voice) const;

 private:
  struct OneShot {
    AudioClipPtr clip;
    double startedAt = 0;
    float pitch = 1;
  };
  struct State {
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    bool playing = false;
    bool paused = false;
    double startedAt = 0;  // clock time when `offset` was reached
    float offset = 0;      // clip seconds at startedAt
    std::vector<OneShot> oneShots;
  };

  double Now() const;
  float Position(const State& s) const;
  bool ClipSounding(const State& s) const;

  std::function<double()> clock_;
  std::unordered_map<Voice, State> voices_;
  Voice next_ = 1;
  std::vector<std::string> played_;
};

}  // namespace host
