/*
 * Keeps a volume and a mute flag per group, and refreshes the group's sources after each change.
 * Muting leaves the volume alone, so unmuting brings the old gain back.
 */
#include "host/audio/AudioMixer.h"

#include <algorithm>

#include "host/audio/AudioSource.h"

namespace host {
namespace {

struct GroupState {
  float volume = 1;
  bool mute = false;
};

GroupState& State(AudioMixer::Group g) {
  static GroupState groups[2];
  return groups[g == AudioMixer::Group::Music ? 1 : 0];
}

}  // namespace

float AudioMixer::volume(Group g) { return State(g).volume; }
bool AudioMixer::mute(Group g) { return State(g).mute; }
float AudioMixer::Gain(Group g) { return State(g).mute ? 0.f : State(g).volume; }

void AudioMixer::SetVolume(Group g, float v) {
  State(g).volume = std::clamp(v, 0.f, 1.f);
  AudioSource::RefreshGroup(g);
}

void AudioMixer::SetMute(Group g, bool m) {
  State(g).mute = m;
  AudioSource::RefreshGroup(g);
}

void AudioMixer::Reset() {
  // Both groups are back at volume 1 and unmuted before either refresh runs.
  State(Group::Effects) = {};
  State(Group::Music) = {};
  AudioSource::RefreshGroup(Group::Effects);
  AudioSource::RefreshGroup(Group::Music);
}

}  // namespace host
