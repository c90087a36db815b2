#pragma once
// SoundManager: plays effect clips by name (the scene's one sound player).
//
// For now only what the board calls: PlayEffect of a clip registered with the host's clip registry
// (host/audio/AudioClip.h). The same clip started twice in one frame plays once; an unknown name logs
// "PlayEffect not clip <name>". Effects can be switched off with isEffect. Music and the source pool
// come with the sound settings.

#include <string>
#include <string_view>
#include <unordered_map>

#include "frame/Singleton.h"

namespace host {
class AudioSource;
}

class SoundManager : public Singleton<SoundManager> {
 public:
  bool isEffect = true;

  void PlayEffect(std::string_view clip, bool loop = false, float volume = 1.f, float pitch = 1.f);

  void Awake() override;

 private:
  host::AudioSource* source_ = nullptr;
  // Clip name to the frame it was last started in.
  std::unordered_map<std::string, int> m_playStartFrame;
};
