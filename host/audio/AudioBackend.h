#pragma once
// AudioBackend: what plays the sound of audio sources. One backend is current at a time: the null
// backend headless (and until the window build installs OpenAL Soft).
//
// Each AudioSource owns one voice. A voice plays one clip at a time (Play restarts it) and any
// number of one-shots on top, each with the voice's settings at the time. Volume is the effective
// volume (0 when muted); pitch scales both speed and length, as OpenAL's pitch does.

#include <cstdint>
#include <memory>

#include "host/audio/AudioClip.h"

namespace host {

class AudioBackend {
 public:
  using Voice = std::uint32_t;

  virtual ~AudioBackend() = default;

  virtual Voice CreateVoice() = 0;
  // Stops the voice and frees it.
  virtual void DestroyVoice(Voice voice) = 0;

  // Starts the clip from `startTime` seconds, replacing the voice's clip.
  virtual void Play(Voice voice, const AudioClipPtr& clip, bool loop, float volume, float pitch, float startTime) = 0;
  // Plays the clip once over whatever the voice plays.
  virtual void PlayOneShot(Voice voice, const AudioClipPtr& clip, float volume, float pitch) = 0;
  // Stops the clip and the one-shots.
  virtual void Stop(Voice voice) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual void SetPitch(Voice voice, float pitch) = 0;
  virtual void SetLoop(Voice voice, bool loop) = 0;

  // Takes a file clip's samples into the device as it loads (AudioClips::Load), so that no other
  // copy need be kept; a backend that needs no samples (the null one) does nothing.
  virtual void Preload(const AudioClipPtr& clip) { (void)clip; }

  // True while the clip (not paused) or a one-shot is sounding.
  virtual bool IsPlaying(Voice voice) const = 0;
  // Seconds into the voice's clip.
  virtual float GetTime(Voice voice) const = 0;

  // The current backend; the null backend until another is installed.
  static AudioBackend& Current();
  // Installs a backend; sources move their voices to it on their next call.
  static void Install(std::unique_ptr<AudioBackend> backend);
  // Counts installs, so a source can tell its voice belongs to an earlier backend.
  static std::uint64_t generation();
  // A new backend of the kind in use until one is installed: the null backend, whose file defines
  // it, so this base knows none of its kinds.
  static std::unique_ptr<AudioBackend> MakeDefault();
};

}  // namespace host
