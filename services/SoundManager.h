#pragma once
// SoundManager: plays sound effects and one music track by clip name, from a pool of 30 audio
// sources (the scene's one sound player).
//
// The clips are the game's clip set (content/sounds.txt, music included), looked up by name in the
// host's clip registry when the manager is made. The same clip started twice in one frame (the
// frame count, not scaled time) plays once. A finished source is reclaimed in the same frame's late
// pass and can be taken again. When every source is busy a short effect is refused with
// "AudioSource Max: <name>", while a looping one gets a new source ("MaxSoundOver"). Music and
// effects each have the player's switch ("isBGM", "isEffect" in the store). Music fades are linear
// in scaled time; a fade's stop is bound to the source it faded, so a new track started meanwhile
// is never cut.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/Singleton.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/Object.h"
#include "host/core/Tween.h"

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr int kMaxSound = 30;
  static constexpr float kFadeOut = 0.5f;
  static constexpr float kFadeIn = 0.5f;

  // One clip: the source playing it now (or none) and the frame it was last started in.
  struct Sound {
    host::AudioClipPtr m_clip;
    host::Ref<host::AudioSource> m_playAudio;
    int m_playStartFrame = -1;
  };

  int m_maxSound = kMaxSound;
  // The player's switches (read from the store when made).
  bool isBGM = true;
  bool isEffect = true;
  bool isBGMPlaying = false;

  void PlayEffect(std::string_view clip, bool loop = false, float volume = 1.f, float pitch = 1.f);
  void StopEffect(std::string_view clipName);
  void PlayBGM(std::string_view clip, bool loop = true, bool useFade = false, float volume = 1.f);
  void StopBGM(bool useFade = false, float fadetime = 0.5f);
  void SetBGMVolum(float volume);

  bool SoundPlay(Sound* sound, bool loop, float volume, float pitch);
  void SoundStop(Sound* sound);

  // The current track's name, or empty, and its source (null when none plays it).
  std::string CurrentBGM() const;
  host::AudioSource* BGMSource() const { return m_curBGM ? m_curBGM->m_playAudio.get() : nullptr; }
  // Sources in the pool (30, more once looping sounds overflowed) and in use.
  int PoolSize() const { return static_cast<int>(m_audioSoure.size()); }
  int InUse() const { return static_cast<int>(m_useAudioSoure.size()); }

  void Awake() override;
  void OnDestroy() override;
  // The reclaim pass, after the frame's logic.
  void LateUpdate() override;

 private:
  host::AudioSource* NewSource(const std::string& name, bool active);
  Sound* Find(std::string_view name);

  Sound* m_curBGM = nullptr;
  std::unordered_map<std::string, Sound> m_soundData;
  std::vector<host::Ref<host::AudioSource>> m_audioSoure;
  std::vector<host::Ref<host::AudioSource>> m_useAudioSoure;
  host::TweenPtr bgmFade_;
};
