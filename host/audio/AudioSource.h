#pragma once
// AudioSource: a component that plays clips through the current AudioBackend.
//
// Play restarts the source's clip from the start; PlayOneShot plays a clip once on top without
// touching the clip or its settings. A source plays only while its object is active and the
// component enabled: Play on an inactive one logs a warning and does nothing, and deactivation
// stops it. isPlaying is true while the clip (unless paused) or a one-shot is sounding; a
// finished clip reads as not playing. playOnAwake (off by default here) plays the clip each time
// the source becomes active. The volume that reaches the backend is volume × the mixer's gain of
// the source's group (AudioMixer.h), 0 while muted.

#include <cstdint>

#include "host/audio/AudioBackend.h"
#include "host/audio/AudioMixer.h"
#include "host/core/Component.h"

namespace host {

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  AudioMixer::Group group() const { return group_; }
  void SetGroup(AudioMixer::Group group);
  // The volume sent to the backend.
  float effectiveVolume() const { return EffectiveVolume(); }
  // The backend's voice of this source (0 before the first call that needs one).
  AudioBackend::Voice voice() const { return HasVoice() ? voice_ : 0; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  void Play();
  // Plays the clip once at volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

  // Sends the group's new gain to every source of the group.
  static void RefreshGroup(AudioMixer::Group group);

 private:
  AudioBackend::Voice Voice();
  bool HasVoice() const;
  float EffectiveVolume() const { return mute_ ? 0.f : volume_ * AudioMixer::Gain(group_); }
  void SendVolume();

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool playOnAwake_ = false;
  AudioMixer::Group group_ = AudioMixer::Group::Effects;
  AudioBackend::Voice voice_ = 0;
  std::uint64_t voiceGeneration_ = 0;
  bool hasVoice_ = false;
};

}  // namespace host
