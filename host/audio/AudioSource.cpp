/*
 * Connects a component's clip and settings to a voice of whichever AudioBackend is installed now.
 * Setters store their value first and forward it only when a voice exists, so a setting made
 * earlier still arrives with the next Play. The constructor and destructor keep one shared list of
 * sources, which RefreshGroup walks to resend volumes.
 */
#include "host/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "host/core/Log.h"

namespace host {
namespace {

std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> list;
  return list;
}

}  // namespace

AudioSource::AudioSource() { Sources().push_back(this); }

AudioSource::~AudioSource() {
  std::erase(Sources(), this);
  // A voice from a replaced backend is left alone, because its number could name another source's
  // voice in the current one.
  if (HasVoice()) AudioBackend::Current().DestroyVoice(voice_);
}

void AudioSource::RefreshGroup(AudioMixer::Group group) {
  for (AudioSource* s : Sources())
    if (s->group_ == group) s->SendVolume();
}

void AudioSource::SendVolume() {
  if (HasVoice()) AudioBackend::Current().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetGroup(AudioMixer::Group group) {
  group_ = group;
  SendVolume();
}

// True when the voice belongs to the backend installed now.
bool AudioSource::HasVoice() const { return hasVoice_ && voiceGeneration_ == AudioBackend::generation(); }

// Creates the voice on first need, and again once the backend generation has changed. Queries such
// as isPlaying go through HasVoice instead, so asking never creates one.
AudioBackend::Voice AudioSource::Voice() {
  if (!HasVoice()) {
    voice_ = AudioBackend::Current().CreateVoice();
    voiceGeneration_ = AudioBackend::generation();
    hasVoice_ = true;
  }
  return voice_;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (HasVoice()) AudioBackend::Current().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  SendVolume();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (HasVoice()) AudioBackend::Current().SetPitch(voice_, pitch);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  SendVolume();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!clip_) return;
  AudioBackend::Current().Play(Voice(), clip_, loop_, EffectiveVolume(), pitch_, 0);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!clip) return;
  // With volume 0.5, group gain 0.8 and scale 0.5 the shot goes out at 0.2.
  AudioBackend::Current().PlayOneShot(Voice(), clip, EffectiveVolume() * volumeScale, pitch_);
}

void AudioSource::Stop() {
  if (HasVoice()) AudioBackend::Current().Stop(voice_);
}

void AudioSource::Pause() {
  if (HasVoice()) AudioBackend::Current().Pause(voice_);
}

void AudioSource::UnPause() {
  if (HasVoice()) AudioBackend::Current().Resume(voice_);
}

bool AudioSource::isPlaying() const { return HasVoice() && AudioBackend::Current().IsPlaying(voice_); }

float AudioSource::time() const { return HasVoice() ? AudioBackend::Current().GetTime(voice_) : 0.f; }

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace host
