#include "services/SoundManager.h"

#include <algorithm>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/Util.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/core/TweenShortcuts.h"

void SoundManager::Awake() {
  instance = this;
  isBGM = SecurityPlayerPrefs::GetInt("isBGM", 1) == 1;
  isEffect = SecurityPlayerPrefs::GetInt("isEffect", 1) == 1;
  isBGMPlaying = false;
  m_curBGM = nullptr;
  for (int i = 0; i < m_maxSound; ++i) m_audioSoure.emplace_back(NewSource("AuidoSource" + std::to_string(i), false));
}

void SoundManager::OnDestroy() {
  if (bgmFade_) bgmFade_->Kill();
  if (instance.get() == this) instance = nullptr;
}

host::AudioSource* SoundManager::NewSource(const std::string& name, bool active) {
  host::GameObject* child = host::GameObject::Create(name);
  child->transform().SetParent(&gameObject()->transform(), false);
  host::AudioSource* source = child->AddComponent<host::AudioSource>();
  child->SetActive(active);
  return source;
}

SoundManager::Sound* SoundManager::Find(std::string_view name) {
  if (auto it = m_soundData.find(std::string(name)); it != m_soundData.end()) return &it->second;
  // The clip set is the host's registry; a clip joins the table the first time it is asked for.
  host::AudioClipPtr clip = host::AudioClips::Get(name);
  if (!clip) return nullptr;
  Sound& sound = m_soundData[std::string(name)];
  sound.m_clip = std::move(clip);
  return &sound;
}

void SoundManager::PlayEffect(std::string_view clip, bool loop, float volume, float pitch) {
  if (!isEffect) return;
  Sound* sound = Find(clip);
  if (!sound) {
    Util::Debug::LogError("PlayEffect not clip " + std::string(clip));
    return;
  }
  SoundPlay(sound, loop, volume, pitch);
}

void SoundManager::StopEffect(std::string_view clipName) {
  Sound* sound = Find(clipName);
  if (!sound) {
    Util::Debug::LogError("StopEffect not clip" + std::string(clipName));
    return;
  }
  SoundStop(sound);
}

bool SoundManager::SoundPlay(Sound* sound, bool loop, float volume, float pitch) {
  if (!sound || !sound->m_clip) return false;
  const int frame = host::Time::frameCount();
  if (sound->m_playStartFrame == frame) return false;
  sound->m_playStartFrame = frame;
  sound->m_playAudio = nullptr;
  const host::AudioMixer::Group group =
      sound == m_curBGM ? host::AudioMixer::Group::Music : host::AudioMixer::Group::Effects;
  for (const host::Ref<host::AudioSource>& ref : m_audioSoure) {
    host::AudioSource* source = ref.get();
    if (!source || source->isPlaying()) continue;
    source->gameObject()->SetActive(true);
    source->SetClip(sound->m_clip);
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->SetGroup(group);
    source->Play();
    sound->m_playAudio = source;
    if (std::find_if(m_useAudioSoure.begin(), m_useAudioSoure.end(), [source](const host::Ref<host::AudioSource>& r) {
          return r.get() == source;
        }) == m_useAudioSoure.end())
      m_useAudioSoure.emplace_back(source);
    return true;
  }
  if (!loop) {
    Util::Debug::Log("AudioSource Max: " + sound->m_clip->name);
    return false;
  }
  host::AudioSource* extra = NewSource("MaxSoundOver", true);
  extra->SetClip(sound->m_clip);
  extra->SetLoop(true);
  extra->SetVolume(volume);
  extra->SetGroup(group);
  extra->Play();
  sound->m_playAudio = extra;
  m_audioSoure.emplace_back(extra);
  m_useAudioSoure.emplace_back(extra);
  return true;
}

void SoundManager::SoundStop(Sound* sound) {
  if (!sound) return;
  if (host::AudioSource* source = sound->m_playAudio.get()) {
    source->Stop();
    source->SetClip(nullptr);
  }
  sound->m_playAudio = nullptr;
}

void SoundManager::LateUpdate() {
  for (std::size_t i = m_useAudioSoure.size(); i-- > 0;) {
    host::AudioSource* source = m_useAudioSoure[i].get();
    if (!source) {
      m_useAudioSoure.erase(m_useAudioSoure.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!source->isPlaying() && source->gameObject()->activeSelf()) {
      source->gameObject()->SetActive(false);
      m_useAudioSoure.erase(m_useAudioSoure.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

std::string SoundManager::CurrentBGM() const {
  return m_curBGM && m_curBGM->m_clip ? m_curBGM->m_clip->name : std::string();
}

void SoundManager::PlayBGM(std::string_view clip, bool loop, bool useFade, float volume) {
  if (!isBGM) return;
  if (isBGMPlaying && m_curBGM && m_curBGM->m_clip && m_curBGM->m_clip->name == clip) return;
  Sound* next = Find(clip);
  if (!next) Util::Debug::LogError("PlayBGM not clip" + std::string(clip));
  if (bgmFade_) bgmFade_->Kill();
  bgmFade_ = nullptr;

  if (!useFade) {
    SoundStop(m_curBGM);
    m_curBGM = nullptr;
    isBGMPlaying = false;
    if (next) {
      m_curBGM = next;
      SoundPlay(next, loop, volume, 1.f);
      isBGMPlaying = true;
    }
    return;
  }

  host::SequencePtr seq = host::Sequence::Create();
  float a = 0;
  Sound* old = m_curBGM;
  host::AudioSource* oldSource = old ? old->m_playAudio.get() : nullptr;
  if (oldSource && oldSource->isPlaying()) {
    host::Ref<host::AudioSource> held(oldSource);
    seq->Insert(0, host::DOTo(
                       *oldSource, [held] { return held ? held->volume() : 0.f; },
                       [held](float v) {
                         if (held) held->SetVolume(v);
                       },
                       0.f, kFadeOut)
                       ->SetEase(host::Ease::Linear));
    // The stop is bound to the source that faded, so a track started on it meanwhile plays on.
    seq->InsertCallback(kFadeOut, [this, old, held] {
      if (old->m_playAudio.get() == held.get() && held) SoundStop(old);
    });
    a = kFadeOut;
  }
  if (next) {
    seq->InsertCallback(a + 0.01f, [this, next, loop] {
      m_curBGM = next;
      if (SoundPlay(next, loop, 0.f, 1.f)) isBGMPlaying = true;
    });
    seq->InsertCallback(a + 0.02f, [this, next, volume] {
      host::AudioSource* source = next->m_playAudio.get();
      if (!source) return;
      host::Ref<host::AudioSource> held(source);
      bgmFade_ = host::DOTo(
                     *source, [held] { return held ? held->volume() : 0.f; },
                     [held](float v) {
                       if (held) held->SetVolume(v);
                     },
                     volume, kFadeIn)
                     ->SetEase(host::Ease::Linear);
    });
  }
  bgmFade_ = seq;
}

void SoundManager::StopBGM(bool useFade, float fadetime) {
  isBGMPlaying = false;
  if (!m_curBGM) return;
  if (bgmFade_) bgmFade_->Kill();
  bgmFade_ = nullptr;
  Sound* old = m_curBGM;
  if (!useFade) {
    SoundStop(old);
    m_curBGM = nullptr;
    return;
  }
  host::AudioSource* source = old->m_playAudio.get();
  if (!source) {
    SoundStop(old);
    m_curBGM = nullptr;
    return;
  }
  host::Ref<host::AudioSource> held(source);
  host::SequencePtr seq = host::Sequence::Create();
  seq->Insert(0, host::DOTo(
                     *source, [held] { return held ? held->volume() : 0.f; },
                     [held](float v) {
                       if (held) held->SetVolume(v);
                     },
                     0.f, fadetime)
                     ->SetEase(host::Ease::Linear));
  seq->InsertCallback(fadetime, [this, old, held] {
    if (old->m_playAudio.get() == held.get() && held) SoundStop(old);
    if (m_curBGM == old) m_curBGM = nullptr;
  });
  bgmFade_ = seq;
}

void SoundManager::SetBGMVolum(float volume) {
  if (m_curBGM)
    if (host::AudioSource* source = m_curBGM->m_playAudio.get()) source->SetVolume(volume);
}
