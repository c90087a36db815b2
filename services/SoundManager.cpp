/*
 * Plays named clips as one-shots through a single audio source on the manager's own object.
 */
#include "services/SoundManager.h"

#include "frame/Util.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/Time.h"

void SoundManager::Awake() {
  instance = this;
  source_ = gameObject()->AddComponent<host::AudioSource>();
}

void SoundManager::PlayEffect(std::string_view clip, bool loop, float volume, float pitch) {
  (void)loop;
  if (!isEffect) return;
  const host::AudioClipPtr found = host::AudioClips::Get(clip);
  if (!found) {
    Util::Debug::LogError("PlayEffect not clip " + std::string(clip));
    return;
  }
  const int frame = host::Time::frameCount();
  // A clip's first start inserts this frame and goes on; a later call finds the old entry and
  // returns only if that holds this same frame.
  auto [it, fresh] = m_playStartFrame.try_emplace(std::string(clip), frame);
  if (!fresh && it->second == frame) return;
  it->second = frame;
  if (!source_) source_ = gameObject()->AddComponent<host::AudioSource>();
  source_->SetPitch(pitch);
  source_->PlayOneShot(found, volume);
}
