/*
 * Maps each voice number to an OpenAL source with a small pool for one-shots, and each clip to a
 * buffer filled on first play. Open creates the device and its context; Install makes the result
 * the current backend or falls back to the null one. The voice methods then act on whatever
 * context is current. An unknown voice, including the 0 of a failed CreateVoice, turns a call into
 * a no-op or a zero answer.
 */
#include "host/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "host/audio/NullAudioBackend.h"
#include "host/core/Log.h"

namespace host {
namespace {

float ClampPitch(float pitch) { return std::clamp(pitch, 0.01f, 10.f); }
// A one-shot at volume 0.8 and scale 2 arrives as 1.6 and is sent as 1.
float ClampGain(float gain) { return std::clamp(gain, 0.f, 1.f); }

// ALSA's handler takes printf-style arguments; this one drops them.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// A machine without a sound card is normal here, and the game says so in one line of its own: keep
// OpenAL's and ALSA's own complaints about the missing device off the terminal. A user's
// ALSOFT_LOGLEVEL still wins.
void QuietDeviceProbes() {
  ::setenv("ALSOFT_LOGLEVEL", "0", 0);
  // OpenAL loads ALSA itself; the handler set here is the one that library instance uses.
  if (void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL)) {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(QuietAlsa);
  }
}

}  // namespace

// Owns the device and context and releases them in the order OpenAL needs: the context stops being
// current, is destroyed, and then the device is closed. Either pointer may be null, which lets
// Open return early and leave the clean-up to this destructor.
struct OpenALAudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ~Device() {
    if (context) {
      // Another context may have become current since; that one is left in place.
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(const std::string& name, std::string& error) {
  QuietDeviceProbes();
  auto d = std::make_unique<Device>();
  d->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!d->device) {
    error = name.empty() ? "no sound device" : "no sound device named " + name;
    return nullptr;
  }
  d->context = alcCreateContext(d->device, nullptr);
  if (!d->context || !alcMakeContextCurrent(d->context)) {
    error = "the sound device refused a context";
    return nullptr;
  }
  // The constructor is private, so std::make_unique can not reach it.
  std::unique_ptr<OpenALAudioBackend> backend(new OpenALAudioBackend());
  const ALCchar* named = alcGetString(d->device, ALC_DEVICE_SPECIFIER);
  backend->deviceName_ = named ? named : "";
  backend->device_ = std::move(d);
  return backend;
}

bool OpenALAudioBackend::Install(const std::string& device) {
  // The device is opened once: while OpenAL plays, there is nothing to do.
  if (dynamic_cast<OpenALAudioBackend*>(&AudioBackend::Current())) return true;
  std::string error;
  auto backend = Open(device, error);
  if (!backend) {
    Log::Warning("Sound: " + error + "; the game goes on silent");
    AudioBackend::Install(std::make_unique<NullAudioBackend>());
    return false;
  }
  AudioBackend::Install(std::move(backend));
  return true;
}

OpenALAudioBackend::~OpenALAudioBackend() {
  if (!device_) return;
  // OpenAL calls act on the current context, so this backend's own must be current before its
  // objects are deleted. The device_ member is destroyed only after this body, which keeps the
  // context alive until then.
  alcMakeContextCurrent(device_->context);
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
    for (ALuint s : v.oneShots) {
      alSourceStop(s);
      alDeleteSources(1, &s);
    }
  }
  // Buffers go after the sources, because OpenAL refuses to delete a buffer that is still attached
  // to one.
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  for (ALuint b : staleBuffers_) alDeleteBuffers(1, &b);
}

AudioBackend::Voice OpenALAudioBackend::CreateVoice() {
  ALuint source = 0;
  // Reading the error also clears it, so the check below sees only a failure of alGenSources.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("Sound: no more sources; a sound stays silent");
    return 0;
  }
  const Voice v = next_++;
  voices_[v].source = source;
  return v;
}

void OpenALAudioBackend::DestroyVoice(Voice voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  alDeleteSources(1, &it->second.source);
  for (ALuint s : it->second.oneShots) {
    alSourceStop(s);
    alDeleteSources(1, &s);
  }
  voices_.erase(it);
}

const OpenALAudioBackend::VoiceState* OpenALAudioBackend::Find(Voice voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

// Returns the clip's buffer, uploading it on first use, or 0 when the upload fails. A failure is
// not remembered, so the next play tries again. The map is keyed by address, and the weak pointer
// tells whether the clip that was uploaded is still the one living there.
unsigned OpenALAudioBackend::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (!it->second.clip.expired()) return it->second.id;
    // Another clip now lives at that address; the old buffer may still be attached somewhere.
    staleBuffers_.push_back(it->second.id);
    buffers_.erase(it);
  }
  const int channels = clip->channels == 2 ? 2 : 1;
  std::vector<std::int16_t> pcm;
  if (clip->samples.empty()) {
    // A clip known by length only: that much silence, capped at a minute.
    const float seconds = std::min(clip->length, 60.f);
    // Two seconds at 44100 Hz in mono give 88200 zeros. The lower bound of 1 leaves at least one
    // frame for a clip of zero length.
    pcm.assign(std::size_t(std::max(1.f, seconds * float(clip->frequency))) * std::size_t(channels), 0);
  } else {
    pcm.reserve(clip->samples.size());
    // Clamping first keeps the result within 16 bits: 1.5 becomes 32767, −1 becomes −32767 and 0.5
    // becomes 16384.
    for (float s : clip->samples) pcm.push_back(std::int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
    // A stereo buffer must hold whole left and right pairs, so 7 values are cut to 6.
    if (pcm.size() % std::size_t(channels)) pcm.resize(pcm.size() - pcm.size() % std::size_t(channels));
  }
  ALuint id = 0;
  alGetError();
  alGenBuffers(1, &id);
  alBufferData(id, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               ALsizei(pcm.size() * sizeof(std::int16_t)), clip->frequency);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("Sound: clip " + clip->name + " could not be loaded");
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers_[clip.get()] = {clip, id};
  return id;
}

void OpenALAudioBackend::Play(Voice voice, const AudioClipPtr& clip, bool loop, float volume, float pitch,
                              float startTime) {
  const VoiceState* v = Find(voice);
  if (!v || !clip) return;
  const ALuint buffer = BufferFor(clip);
  alSourceStop(v->source);
  // OpenAL accepts a new buffer only on a source that is not playing or paused, hence the stop
  // above. Buffer 0 detaches the previous clip, so after a failed upload the voice does not keep
  // the old sound.
  alSourcei(v->source, AL_BUFFER, ALint(buffer));
  if (!buffer) return;
  alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(v->source, AL_GAIN, ClampGain(volume));
  alSourcef(v->source, AL_PITCH, ClampPitch(pitch));
  alSourcef(v->source, AL_SEC_OFFSET, std::max(0.f, startTime));
  alSourcePlay(v->source);
}

void OpenALAudioBackend::PlayOneShot(Voice voice, const AudioClipPtr& clip, float volume, float pitch) {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || !clip) return;
  const ALuint buffer = BufferFor(clip);
  if (!buffer) return;
  ALuint use = 0;
  // Takes the first pooled source that is no longer playing; a new one is generated only when all
  // are busy.
  for (ALuint s : it->second.oneShots) {
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      use = s;
      break;
    }
  }
  if (!use) {
    // With the pool full and every source sounding, the new shot is dropped rather than cutting
    // another off.
    if (int(it->second.oneShots.size()) >= kOneShotsPerVoice) return;
    alGetError();
    alGenSources(1, &use);
    if (alGetError() != AL_NO_ERROR) return;
    it->second.oneShots.push_back(use);
  }
  alSourceStop(use);
  alSourcei(use, AL_BUFFER, ALint(buffer));
  alSourcei(use, AL_LOOPING, AL_FALSE);
  alSourcef(use, AL_GAIN, ClampGain(volume));
  alSourcef(use, AL_PITCH, ClampPitch(pitch));
  alSourcePlay(use);
}

void OpenALAudioBackend::Stop(Voice voice) {
  const VoiceState* v = Find(voice);
  if (!v) return;
  alSourceStop(v->source);
  // Rewinding puts the source back in its initial state, so GetTime reads 0 after a stop.
  alSourceRewind(v->source);
  for (ALuint s : v->oneShots) alSourceStop(s);
}

// Acts on the main source only; one-shots already sounding play on.
void OpenALAudioBackend::Pause(Voice voice) {
  if (const VoiceState* v = Find(voice)) {
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourcePause(v->source);
  }
}

void OpenALAudioBackend::Resume(Voice voice) {
  if (const VoiceState* v = Find(voice)) {
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // alSourcePlay on a source that is already playing would restart it from the beginning, so
    // only a paused one is resumed.
    if (state == AL_PAUSED) alSourcePlay(v->source);
  }
}

void OpenALAudioBackend::SetVolume(Voice voice, float volume) {
  // Shots in flight keep the gain they were started with.
  if (const VoiceState* v = Find(voice)) alSourcef(v->source, AL_GAIN, ClampGain(volume));
}

void OpenALAudioBackend::SetPitch(Voice voice, float pitch) {
  if (const VoiceState* v = Find(voice)) alSourcef(v->source, AL_PITCH, ClampPitch(pitch));
}

void OpenALAudioBackend::SetLoop(Voice voice, bool loop) {
  if (const VoiceState* v = Find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALAudioBackend::IsPlaying(Voice voice) const {
  const VoiceState* v = Find(voice);
  if (!v) return false;
  ALint state = 0;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return true;
  for (ALuint s : v->oneShots) {
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
  }
  return false;
}

float OpenALAudioBackend::GetTime(Voice voice) const {
  const VoiceState* v = Find(voice);
  if (!v) return 0;
  ALfloat t = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &t);
  return t;
}

float OpenALAudioBackend::gain(Voice voice) const {
  const VoiceState* v = Find(voice);
  ALfloat g = 0;
  if (v) alGetSourcef(v->source, AL_GAIN, &g);
  return g;
}

float OpenALAudioBackend::pitch(Voice voice) const {
  const VoiceState* v = Find(voice);
  ALfloat p = 0;
  if (v) alGetSourcef(v->source, AL_PITCH, &p);
  return p;
}

bool OpenALAudioBackend::looping(Voice voice) const {
  const VoiceState* v = Find(voice);
  ALint l = 0;
  if (v) alGetSourcei(v->source, AL_LOOPING, &l);
  return l == AL_TRUE;
}

}  // namespace host
