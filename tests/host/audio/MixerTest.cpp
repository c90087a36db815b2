/*
 * Checks that a voice's volume is its source's volume times its group's, or zero when either is
 * muted, and that pitch shortens a clip. Mixer settings are static and shared by the sources of a
 * group, so a change has to reach voices that are already playing as well as those started later.
 */
#include <gtest/gtest.h>

#include "host/audio/AudioBackend.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSource.h"
#include "host/audio/NullAudioBackend.h"
#include "host/core/GameObject.h"
#include "host/testing/Driver.h"

namespace {

using host::AudioMixer;
using host::AudioSource;

// A cast to a reference throws std::bad_cast if another backend is current, so callers need no
// null check.
host::NullAudioBackend& Null() { return dynamic_cast<host::NullAudioBackend&>(host::AudioBackend::Current()); }

TEST(AudioSourcePitch, AClipAtPitchThreeLastsAThirdOfItsLength) {
  host::testing::Driver driver;
  auto* source = host::GameObject::Create("drop")->AddComponent<AudioSource>();
  source->SetClip(host::AudioClips::Register("drop", 0.9f));
  source->SetPitch(3);
  source->Play();
  // 0.9 s at pitch 3 lasts 0.3 s, so the checks fall at 0.28 s and 0.32 s.
  driver.Advance(0.28f);
  EXPECT_TRUE(source->isPlaying());
  driver.Advance(0.04f);  // 0.32 s: past 0.3
  EXPECT_FALSE(source->isPlaying());
  // At pitch 1 the same clip still plays then.
  source->SetPitch(1);
  source->Play();
  driver.Advance(0.32f);
  EXPECT_TRUE(source->isPlaying());
}

TEST(AudioMixerGroups, MuteAndVolumeReachPlayingSources) {
  host::testing::Driver driver;
  auto* music = host::GameObject::Create("bgm")->AddComponent<AudioSource>();
  music->SetGroup(AudioMixer::Group::Music);
  music->SetClip(host::AudioClips::Register("play_bgm1", 20));
  music->SetLoop(true);
  music->SetVolume(0.8f);
  // No group is set here, yet muting Effects below silences it: a new source belongs to Effects.
  auto* effect = host::GameObject::Create("fx")->AddComponent<AudioSource>();
  effect->SetClip(host::AudioClips::Register("popup", 0.3f));
  effect->SetVolume(0.6f);
  music->Play();
  effect->Play();
  EXPECT_FLOAT_EQ(Null().volume(music->voice()), 0.8f);

  AudioMixer::SetVolume(AudioMixer::Group::Music, 0.5f);
  // 0.8 of the source times 0.5 of the group.
  EXPECT_FLOAT_EQ(Null().volume(music->voice()), 0.4f);
  EXPECT_FLOAT_EQ(Null().volume(effect->voice()), 0.6f);
  AudioMixer::SetMute(AudioMixer::Group::Effects, true);
  EXPECT_FLOAT_EQ(Null().volume(effect->voice()), 0);
  EXPECT_FLOAT_EQ(Null().volume(music->voice()), 0.4f);
  // A source started while its group is muted starts silent, and is heard once unmuted.
  effect->Play();
  EXPECT_FLOAT_EQ(Null().volume(effect->voice()), 0);
  AudioMixer::SetMute(AudioMixer::Group::Effects, false);
  EXPECT_FLOAT_EQ(Null().volume(effect->voice()), 0.6f);
  // The source's own mute wins over its group.
  music->SetMute(true);
  EXPECT_FLOAT_EQ(Null().volume(music->voice()), 0);
  // Reset also undoes the group volume of 0.5, so unmuting the source gives 0.8 and not 0.4.
  AudioMixer::Reset();
  music->SetMute(false);
  EXPECT_FLOAT_EQ(Null().volume(music->voice()), 0.8f);
}

}  // namespace
