/*
 * Simulates playback with arithmetic on a clock. Each voice holds an offset in clip seconds and
 * the clock time at which it was reached, and the position is worked out from the two when asked.
 * Operations that freeze the position or change its rate first fold the elapsed part into the
 * offset. Calls with an unknown voice do nothing, or report false or 0.
 */
#include "host/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "host/core/Time.h"

namespace host {

std::unique_ptr<AudioBackend> AudioBackend::MakeDefault() { return std::make_unique<NullAudioBackend>(); }

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {
  // Calling an empty std::function throws, so a missing clock is replaced here, before Now can
  // run.
  if (!clock_) clock_ = [] { return Time::unscaledTimeAsDouble(); };
}

double NullAudioBackend::Now() const { return clock_(); }

AudioBackend::Voice NullAudioBackend::CreateVoice() {
  const Voice v = next_++;
  voices_[v];
  return v;
}

void NullAudioBackend::DestroyVoice(Voice voice) { voices_.erase(voice); }

// Unclamped clip seconds: a finished, non-looping clip reads at or past its length.
float NullAudioBackend::Position(const State& s) const {
  if (!s.playing || s.paused) return s.offset;
  // Offset 2, started 3 clock seconds ago at pitch 1.5, gives 2 + 3 × 1.5 = 6.5. The subtraction
  // is done in double and only the difference is narrowed, which keeps precision when the clock
  // value is large.
  return s.offset + float(Now() - s.startedAt) * s.pitch;
}

bool NullAudioBackend::ClipSounding(const State& s) const {
  if (!s.clip || !s.playing || s.paused) return false;
  // Without this test a looping clip of no length would read as playing for ever.
  if (s.clip->length <= 0) return false;
  return s.loop || Position(s) < s.clip->length;
}

void NullAudioBackend::Play(Voice voice, const AudioClipPtr& clip, bool loop, float volume, float pitch,
                            float startTime) {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || !clip) return;
  State& s = it->second;
  s.clip = clip;
  s.loop = loop;
  s.volume = volume;
  s.pitch = pitch;
  s.playing = true;
  s.paused = false;
  s.startedAt = Now();
  s.offset = std::max(0.f, startTime);
  played_.push_back(clip->name);
}

void NullAudioBackend::PlayOneShot(Voice voice, const AudioClipPtr& clip, float, float pitch) {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || !clip) return;
  auto& shots = it->second.oneShots;
  const double now = Now();
  // Finished one-shots are dropped here so the list stays short.
  std::erase_if(shots, [&](const OneShot& o) { return float(now - o.startedAt) * o.pitch >= o.clip->length; });
  shots.push_back({clip, now, pitch});
  played_.push_back(clip->name);
}

void NullAudioBackend::Stop(Voice voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  State& s = it->second;
  s.playing = false;
  s.paused = false;
  s.offset = 0;
  s.oneShots.clear();
}

void NullAudioBackend::Pause(Voice voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.playing || it->second.paused) return;
  State& s = it->second;
  // Must come before paused is set: Position of a paused state returns the old offset and would
  // lose the time played since.
  s.offset = Position(s);
  s.paused = true;
}

void NullAudioBackend::Resume(Voice voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  // Restarts the count from now, so the time spent paused is not added to the position.
  it->second.startedAt = Now();
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
  if (const auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPitch(Voice voice, float pitch) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  State& s = it->second;
  // Rebase so the time already played keeps the old pitch.
  s.offset = Position(s);
  s.startedAt = Now();
  s.pitch = pitch;
}

void NullAudioBackend::SetLoop(Voice voice, bool loop) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  State& s = it->second;
  // At position 7.5 of a 3 s clip the offset becomes 1.5, leaving 1.5 s to play at pitch 1.
  // Without the rebase the position would already be past the length and the clip would end at
  // once.
  if (s.loop && !loop && s.clip && s.clip->length > 0) {
    // Leaving a loop: the clip finishes the pass it is in.
    s.offset = std::fmod(Position(s), s.clip->length);
    s.startedAt = Now();
  }
  s.loop = loop;
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const State& s = it->second;
  if (ClipSounding(s)) return true;
  const double now = Now();
  return std::any_of(s.oneShots.begin(), s.oneShots.end(),
                     [&](const OneShot& o) { return float(now - o.startedAt) * o.pitch < o.clip->length; });
}

float NullAudioBackend::GetTime(Voice voice) const {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.clip) return 0;
  const State& s = it->second;
  const float length = s.clip->length;
  const float p = Position(s);
  if (length <= 0) return 0;
  return s.loop ? std::fmod(p, length) : std::min(p, length);
}

float NullAudioBackend::volume(Voice voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? 0.f : it->second.volume;
}

}  // namespace host
