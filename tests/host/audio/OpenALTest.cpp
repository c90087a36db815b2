#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "host/audio/AudioBackend.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSource.h"
#include "host/audio/NullAudioBackend.h"
#include "host/audio/OpenALAudioBackend.h"
#include "host/core/GameObject.h"
#include "host/testing/Driver.h"

// These run on OpenAL Soft's null driver (ALSOFT_DRIVERS=null, set by CTest): the library mixes in
// real time into nothing.

namespace {

using host::AudioSource;
using host::OpenALAudioBackend;

std::vector<float> Tone(float seconds) {
  std::vector<float> s(std::size_t(seconds * 44100));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(float(i) * 0.0627f);
  return s;
}

OpenALAudioBackend* InstallOpenAL() {
  if (!OpenALAudioBackend::Install()) return nullptr;
  return dynamic_cast<OpenALAudioBackend*>(&host::AudioBackend::Current());
}

TEST(OpenALBackend, SourcesPlayStopLoopAndCarryVolumeAndPitch) {
  host::testing::Driver driver;
  OpenALAudioBackend* al = InstallOpenAL();
  ASSERT_NE(al, nullptr) << "OpenAL Soft's null driver did not open";
  // Opened once: a second install keeps the same backend.
  EXPECT_TRUE(OpenALAudioBackend::Install());
  EXPECT_EQ(&host::AudioBackend::Current(), al);

  auto* source = host::GameObject::Create("fx")->AddComponent<AudioSource>();
  source->SetClip(host::AudioClips::Register("popup", 0, Tone(2)));
  source->SetVolume(0.6f);
  source->SetPitch(1.5f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(al->gain(source->voice()), 0.6f);
  EXPECT_FLOAT_EQ(al->pitch(source->voice()), 1.5f);
  EXPECT_FALSE(al->looping(source->voice()));
  host::AudioMixer::SetMute(host::AudioMixer::Group::Effects, true);
  EXPECT_FLOAT_EQ(al->gain(source->voice()), 0);
  host::AudioMixer::Reset();
  EXPECT_FLOAT_EQ(al->gain(source->voice()), 0.6f);
  source->SetLoop(true);
  EXPECT_TRUE(al->looping(source->voice()));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  // A one-shot plays beside the clip; deactivating the object stops both.
  source->Play();
  source->PlayOneShot(host::AudioClips::Register("coin", 0, Tone(1)));
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST(OpenALBackend, AShortClipAtPitchThreeEnds) {
  host::testing::Driver driver;
  ASSERT_NE(InstallOpenAL(), nullptr);
  auto* source = host::GameObject::Create("drop")->AddComponent<AudioSource>();
  source->SetClip(host::AudioClips::Register("drop", 0, Tone(0.15f)));
  source->SetPitch(3);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The device mixes on its own thread; give it up to ten seconds to reach the end.
  for (int i = 0; i < 1000 && source->isPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(source->isPlaying());
}

TEST(OpenALBackend, AMissingDeviceLogsOneLineAndFallsBackToSilence) {
  host::testing::Driver driver;
  EXPECT_FALSE(OpenALAudioBackend::Install("no such sound card"));
  EXPECT_TRUE(driver.HasLog("Sound: no sound device named no such sound card; the game goes on silent"));
  EXPECT_EQ(driver.logs().size(), 1u);
  ASSERT_NE(dynamic_cast<host::NullAudioBackend*>(&host::AudioBackend::Current()), nullptr);
  // The game goes on: sources still report playing for their clip's length.
  auto* source = host::GameObject::Create("fx")->AddComponent<AudioSource>();
  source->SetClip(host::AudioClips::Register("popup", 0.5f));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  driver.Advance(0.6f);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
