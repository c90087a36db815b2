#include "host/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>

#include "host/audio/AudioFile.h"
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

struct OpenALAudioBackend::Stream {
  AudioClipPtr clip;
  AudioFile file;
  ALuint buffers[kStreamBuffers] = {};
  std::vector<std::int16_t> scratch;
  std::deque<std::uint64_t> queuedStarts;  // clip frame at which each queued buffer starts
  std::uint64_t next = 0;                  // next clip frame to read
  bool loop = false;
  bool active = false;  // playing, paused or starved; not stopped nor finished
  bool paused = false;
  bool atEnd = false;  // a clip that does not loop has been read to its end
};

OpenALAudioBackend::VoiceState::VoiceState() = default;
OpenALAudioBackend::VoiceState::VoiceState(VoiceState&&) noexcept = default;
OpenALAudioBackend::VoiceState::~VoiceState() = default;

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
  if (pump_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    pump_.join();
  }
  if (!device_) return;
  alcMakeContextCurrent(device_->context);
  for (auto& [id, v] : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
    for (ALuint s : v.oneShots) {
      alSourceStop(s);
      alDeleteSources(1, &s);
    }
    if (v.stream) alDeleteBuffers(kStreamBuffers, v.stream->buffers);
  }
  for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
  for (ALuint b : staleBuffers_) alDeleteBuffers(1, &b);
}

AudioBackend::Voice OpenALAudioBackend::CreateVoice() {
  std::lock_guard lock(mutex_);
  ALuint source = 0;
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
  std::lock_guard lock(mutex_);
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  StopStream(it->second);
  if (it->second.stream) alDeleteBuffers(kStreamBuffers, it->second.stream->buffers);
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
  if (!clip->file.empty()) {
    // Read for the device and let go once it holds them.
    AudioFile::Format format;
    std::string error;
    if (!AudioFile::ReadAll(clip->file, pcm, format, error) || format.channels != channels ||
        format.frequency != clip->frequency) {
      Log::Warning("Sound: clip " + clip->name + " could not be loaded" + (error.empty() ? "" : ": " + error));
      return 0;
    }
  } else if (clip->samples.empty()) {
    // A clip known by length only: that much silence, capped at a minute.
    const float seconds = std::min(clip->length, 60.f);
    pcm.assign(std::size_t(std::max(1.f, seconds * float(clip->frequency))) * std::size_t(channels), 0);
  } else {
    pcm.reserve(clip->samples.size());
    for (float s : clip->samples) pcm.push_back(std::int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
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

void OpenALAudioBackend::Preload(const AudioClipPtr& clip) {
  std::lock_guard lock(mutex_);
  if (clip && !clip->streamed) BufferFor(clip);
}

std::size_t OpenALAudioBackend::heldClips() const {
  std::lock_guard lock(mutex_);
  return buffers_.size();
}

void OpenALAudioBackend::Play(Voice voice, const AudioClipPtr& clip, bool loop, float volume, float pitch,
                              float startTime) {
  std::lock_guard lock(mutex_);
  const auto it = voices_.find(voice);
  if (it == voices_.end() || !clip) return;
  VoiceState& v = it->second;
  StopStream(v);
  alSourceStop(v.source);
  alSourcef(v.source, AL_GAIN, ClampGain(volume));
  alSourcef(v.source, AL_PITCH, ClampPitch(pitch));
  if (clip->streamed) {
    alSourcei(v.source, AL_BUFFER, 0);
    alSourcei(v.source, AL_LOOPING, AL_FALSE);  // the stream loops by reading round, not the queue
    if (StartStream(v, clip, loop, startTime)) alSourcePlay(v.source);
    return;
  }
  const ALuint buffer = BufferFor(clip);
  alSourcei(v.source, AL_BUFFER, ALint(buffer));
  if (!buffer) return;
  alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(v.source, AL_SEC_OFFSET, std::max(0.f, startTime));
  alSourcePlay(v.source);
}

bool OpenALAudioBackend::StartStream(VoiceState& v, const AudioClipPtr& clip, bool loop, float startTime) {
  if (!v.stream) {
    v.stream = std::make_unique<Stream>();
    alGetError();
    alGenBuffers(kStreamBuffers, v.stream->buffers);
    if (alGetError() != AL_NO_ERROR) {
      v.stream.reset();
      Log::Warning("Sound: no buffers to stream " + clip->name + "; it stays silent");
      return false;
    }
  }
  Stream& s = *v.stream;
  std::string error;
  if (!s.file.Open(clip->file, error)) {
    Log::Warning("Sound: clip " + clip->name + " could not be streamed: " + error);
    return false;
  }
  s.clip = clip;
  s.loop = loop;
  s.paused = false;
  s.atEnd = false;
  s.queuedStarts.clear();
  const auto frames = s.file.format().frames;
  s.next = std::min<std::uint64_t>(std::uint64_t(std::max(0.f, startTime) * float(clip->frequency)), frames);
  if (loop) s.next %= frames;
  s.scratch.resize(std::size_t(kStreamBufferSeconds * float(clip->frequency)) * std::size_t(s.file.format().channels));
  for (ALuint b : s.buffers)
    if (!Queue(v, b)) break;
  s.active = !s.queuedStarts.empty();
  if (s.active && !pump_.joinable()) pump_ = std::thread([this] { Pump(); });
  return s.active;
}

bool OpenALAudioBackend::Queue(VoiceState& v, unsigned buffer) {
  Stream& s = *v.stream;
  const AudioFile::Format& f = s.file.format();
  const std::size_t room = s.scratch.size() / std::size_t(f.channels);
  const std::uint64_t start = s.next;
  std::size_t filled = 0;
  while (filled < room && !s.atEnd) {
    const std::size_t got = s.file.Read(s.next, room - filled, s.scratch.data() + filled * std::size_t(f.channels));
    filled += got;
    s.next += got;
    if (s.next >= f.frames) {
      if (s.loop)
        s.next = 0;
      else
        s.atEnd = true;
    } else if (got == 0) {
      // A read error mid-file: play what there is and end there.
      Log::Warning("Sound: clip " + s.clip->name + " could not be read further");
      s.atEnd = true;
    }
  }
  if (filled == 0) return false;
  alBufferData(buffer, f.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.scratch.data(),
               ALsizei(filled * std::size_t(f.channels) * sizeof(std::int16_t)), f.frequency);
  alSourceQueueBuffers(v.source, 1, &buffer);
  s.queuedStarts.push_back(start);
  return true;
}

void OpenALAudioBackend::StopStream(VoiceState& v) {
  if (!v.stream || !v.stream->clip) return;
  Stream& s = *v.stream;
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);  // a stopped source lets go of its whole queue
  s.queuedStarts.clear();
  s.active = false;
  s.clip.reset();
  s.file = AudioFile();
}

bool OpenALAudioBackend::StreamFinished(const VoiceState& v) const {
  const Stream& s = *v.stream;
  if (!s.active) return true;
  ALint state = 0, queued = 0, processed = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING || state == AL_PAUSED) return false;
  alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  // Stopped with all read and played; otherwise it starved and the thread is about to refill it.
  return s.atEnd && processed >= queued;
}

void OpenALAudioBackend::Pump() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, std::chrono::milliseconds(20));
    if (stopping_) break;
    for (auto& [id, v] : voices_) {
      if (!v.stream || !v.stream->active) continue;
      Stream& s = *v.stream;
      ALint processed = 0;
      alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
      for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(v.source, 1, &buffer);
        if (!s.queuedStarts.empty()) s.queuedStarts.pop_front();
        Queue(v, buffer);
      }
      ALint state = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING || state == AL_PAUSED) continue;
      if (s.queuedStarts.empty()) {
        s.active = false;  // played to its end
        s.file = AudioFile();
      } else if (!s.paused) {
        alSourcePlay(v.source);  // starved for a moment (a stalled machine): go on
      }
    }
  }
}

void OpenALAudioBackend::PlayOneShot(Voice voice, const AudioClipPtr& clip, float volume, float pitch) {
  std::lock_guard lock(mutex_);
  const auto it = voices_.find(voice);
  if (it == voices_.end() || !clip) return;
  const ALuint buffer = BufferFor(clip);
  if (!buffer) return;
  ALuint use = 0;
  for (ALuint s : it->second.oneShots) {
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      use = s;
      break;
    }
  }
  if (!use) {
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
  std::lock_guard lock(mutex_);
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  VoiceState* v = &it->second;
  StopStream(*v);
  alSourceStop(v->source);
  alSourceRewind(v->source);
  for (ALuint s : v->oneShots) alSourceStop(s);
}

void OpenALAudioBackend::Pause(Voice voice) {
  std::lock_guard lock(mutex_);
  if (const VoiceState* v = Find(voice)) {
    if (v->stream && v->stream->active) v->stream->paused = true;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourcePause(v->source);
  }
}

void OpenALAudioBackend::Resume(Voice voice) {
  std::lock_guard lock(mutex_);
  if (const VoiceState* v = Find(voice)) {
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (v->stream && v->stream->paused) {
      v->stream->paused = false;
      if (state != AL_PLAYING) alSourcePlay(v->source);
      return;
    }
    if (state == AL_PAUSED) alSourcePlay(v->source);
  }
}

void OpenALAudioBackend::SetVolume(Voice voice, float volume) {
  std::lock_guard lock(mutex_);
  if (const VoiceState* v = Find(voice)) alSourcef(v->source, AL_GAIN, ClampGain(volume));
}

void OpenALAudioBackend::SetPitch(Voice voice, float pitch) {
  std::lock_guard lock(mutex_);
  if (const VoiceState* v = Find(voice)) alSourcef(v->source, AL_PITCH, ClampPitch(pitch));
}

void OpenALAudioBackend::SetLoop(Voice voice, bool loop) {
  std::lock_guard lock(mutex_);
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  VoiceState& v = it->second;
  if (v.stream && v.stream->clip) {
    Stream& s = *v.stream;
    // Looping again after the last read: go on reading from the start.
    if (loop && s.atEnd && s.active) s.next = 0, s.atEnd = false;
    s.loop = loop;
    return;
  }
  alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALAudioBackend::IsPlaying(Voice voice) const {
  std::lock_guard lock(mutex_);
  const VoiceState* v = Find(voice);
  if (!v) return false;
  if (v->stream && v->stream->clip && !v->stream->paused && !StreamFinished(*v)) return true;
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
  std::lock_guard lock(mutex_);
  const VoiceState* v = Find(voice);
  if (!v) return 0;
  if (v->stream && v->stream->clip) {
    const Stream& s = *v->stream;
    const std::uint64_t frames = s.file.format().frames;
    if (StreamFinished(*v)) return s.active || s.atEnd ? s.clip->length : 0.f;
    if (s.queuedStarts.empty() || frames == 0) return 0;
    // The offset counts from the start of the first buffer still queued.
    ALint offset = 0;
    alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
    std::uint64_t at = s.queuedStarts.front() + std::uint64_t(std::max(0, offset));
    at = s.loop ? at % frames : std::min(at, frames);
    return float(double(at) / s.clip->frequency);
  }
  ALfloat t = 0;
  alGetSourcef(v->source, AL_SEC_OFFSET, &t);
  return t;
}

float OpenALAudioBackend::gain(Voice voice) const {
  std::lock_guard lock(mutex_);
  const VoiceState* v = Find(voice);
  ALfloat g = 0;
  if (v) alGetSourcef(v->source, AL_GAIN, &g);
  return g;
}

float OpenALAudioBackend::pitch(Voice voice) const {
  std::lock_guard lock(mutex_);
  const VoiceState* v = Find(voice);
  ALfloat p = 0;
  if (v) alGetSourcef(v->source, AL_PITCH, &p);
  return p;
}

bool OpenALAudioBackend::looping(Voice voice) const {
  std::lock_guard lock(mutex_);
  const VoiceState* v = Find(voice);
  if (v && v->stream && v->stream->clip) return v->stream->loop;
  ALint l = 0;
  if (v) alGetSourcei(v->source, AL_LOOPING, &l);
  return l == AL_TRUE;
}

}  // namespace host
