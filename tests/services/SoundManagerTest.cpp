#include "services/SoundManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/SecurityPlayerPrefs.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
    host::AudioClips::Register("pop", 5.f);
    host::AudioClips::Register("tick", 0.1f);
    host::AudioClips::Register("loop", 1.f);
    for (const char* track : {"intro_bgm", "play_bgm1", "play_bgm2"}) host::AudioClips::Register(track, 60.f);
  }

  int Played(const std::string& clip) const {
    int n = 0;
    for (const std::string& s : driver.soundsPlayed()) n += s == clip;
    return n;
  }
  float MusicVolume() const {
    const host::AudioSource* source = sound->BGMSource();
    return source && source->isPlaying() ? source->effectiveVolume() : -1.f;
  }

  host::testing::Driver driver;
  SoundManager* sound = SoundManager::Instance();
};

TEST_F(SoundManagerTest, PoolOfThirtyNamedSourcesWaitingInactive) {
  host::GameObject* object = sound->gameObject();
  ASSERT_EQ(object->transform().childCount(), 30);
  for (int i = 0; i < 30; ++i) {
    host::GameObject* child = object->transform().children()[static_cast<std::size_t>(i)]->gameObject();
    EXPECT_EQ(child->name(), "AuidoSource" + std::to_string(i));
    EXPECT_FALSE(child->activeSelf());
  }
}

TEST_F(SoundManagerTest, TheThirtyFirstEffectIsRefusedAndTheThirtyFirstLoopGetsAnExtraSource) {
  for (int i = 0; i < 30; ++i) {
    sound->PlayEffect("pop");
    driver.Step();
  }
  EXPECT_EQ(Played("pop"), 30);
  EXPECT_EQ(sound->InUse(), 30);
  driver.ClearLogs();
  sound->PlayEffect("pop");
  EXPECT_EQ(Played("pop"), 30);
  EXPECT_TRUE(driver.HasLog("AudioSource Max: pop"));
  sound->PlayEffect("loop", /*loop=*/true);
  EXPECT_EQ(Played("loop"), 1);
  EXPECT_EQ(sound->PoolSize(), 31);
  EXPECT_NE(sound->gameObject()->transform().Find("MaxSoundOver"), nullptr);
  driver.Step(400);  // the loop goes on after the effects ended
  EXPECT_EQ(sound->InUse(), 1);
}

TEST_F(SoundManagerTest, OneStartPerClipPerFrame) {
  sound->PlayEffect("pop");
  sound->PlayEffect("pop", false, 0.5f);
  sound->PlayEffect("tick");
  EXPECT_EQ(Played("pop"), 1);
  EXPECT_EQ(Played("tick"), 1);
  driver.Step();
  sound->PlayEffect("pop");
  EXPECT_EQ(Played("pop"), 2);
}

TEST_F(SoundManagerTest, AFinishedSourceIsReclaimedInItsFrameAndTakenAgain) {
  for (int i = 0; i < 30; ++i) {
    sound->PlayEffect("tick");
    driver.Step();
  }
  // The first ticks ended long ago and were reclaimed, so the pool never filled.
  EXPECT_LT(sound->InUse(), 30);
  driver.Step(7);  // 0.1 s after the last one started
  EXPECT_EQ(sound->InUse(), 0);
  for (host::Transform* child : sound->gameObject()->transform().children())
    EXPECT_FALSE(child->gameObject()->activeSelf()) << child->gameObject()->name();
  // In the frame where the one playing effect ends, the late pass frees its source.
  sound->PlayEffect("tick");
  EXPECT_EQ(sound->InUse(), 1);
  int frames = 0;
  while (sound->InUse() == 1 && frames < 20) {
    driver.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 6);  // 0.1 s is six frames of 1/60 s
  EXPECT_EQ(sound->PoolSize(), 30);
}

TEST_F(SoundManagerTest, SwitchesAndUnknownClips) {
  sound->PlayEffect("nope");
  EXPECT_TRUE(driver.HasLog("PlayEffect not clip nope"));
  sound->isEffect = false;
  sound->PlayEffect("pop");
  EXPECT_EQ(Played("pop"), 0);

  sound->isBGM = false;
  sound->PlayBGM("intro_bgm");
  EXPECT_FALSE(sound->isBGMPlaying);
  EXPECT_EQ(Played("intro_bgm"), 0);
  sound->isBGM = true;
  sound->PlayBGM("intro_bgm", true, false, 0.8f);
  EXPECT_TRUE(sound->isBGMPlaying);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
  driver.Step();
  sound->PlayBGM("intro_bgm", true, false, 0.3f);  // already playing: nothing, not even the volume
  EXPECT_EQ(Played("intro_bgm"), 1);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
  sound->PlayBGM("no_such_bgm");
  EXPECT_TRUE(driver.HasLog("PlayBGM not clipno_such_bgm"));
  EXPECT_EQ(sound->BGMSource(), nullptr);  // the old track stopped all the same
  EXPECT_FALSE(sound->isBGMPlaying);

  // The player's switches come from the store.
  SecurityPlayerPrefs::SetInt("isBGM", 0);
  SecurityPlayerPrefs::SetInt("isEffect", 0);
  SoundManager* other = host::GameObject::Create("other")->AddComponent<SoundManager>();
  EXPECT_FALSE(other->isBGM);
  EXPECT_FALSE(other->isEffect);
}

TEST_F(SoundManagerTest, MusicFadesAreLinear) {
  sound->PlayBGM("play_bgm1", true, /*useFade=*/true, 1.f);
  EXPECT_EQ(sound->BGMSource(), nullptr);  // starts at 0.01 s
  driver.Step();
  EXPECT_TRUE(sound->isBGMPlaying);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
  // From 0.02 s to 0.52 s the volume rises to 1.
  driver.Step(15);  // t = 0.267
  EXPECT_NEAR(MusicVolume(), 0.5f, 0.05f);
  driver.Step(16);  // t = 0.533
  EXPECT_FLOAT_EQ(MusicVolume(), 1.f);

  // A new track: the old one fades out over 0.5 s and stops, the new starts at 0.51 s.
  host::AudioSource* old = sound->BGMSource();
  sound->PlayBGM("play_bgm2", true, true, 0.6f);
  driver.Step(15);  // 0.25 s
  EXPECT_NEAR(old->effectiveVolume(), 0.5f, 0.04f);
  EXPECT_EQ(sound->CurrentBGM(), "play_bgm1");
  driver.Step(15);  // 0.5 s
  EXPECT_FALSE(old->isPlaying());
  driver.Step();  // 0.517 s
  EXPECT_EQ(sound->CurrentBGM(), "play_bgm2");
  EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
  driver.Step(31);  // 1.033 s: at its volume
  EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);

  // Stopping with a fade: playing flag off at once, the volume falls over the fade time, then it stops.
  host::AudioSource* last = sound->BGMSource();
  sound->StopBGM(true, 1.f);
  EXPECT_FALSE(sound->isBGMPlaying);
  driver.Step(30);
  EXPECT_NEAR(last->effectiveVolume(), 0.3f, 0.03f);
  driver.Step(31);
  EXPECT_FALSE(last->isPlaying());
  EXPECT_EQ(sound->CurrentBGM(), "");
}

TEST_F(SoundManagerTest, ATrackStartedDuringAFadedStopPlaysOn) {
  sound->PlayBGM("intro_bgm", true, false, 1.f);
  sound->StopBGM(true, 1.f);
  driver.Step(12);
  sound->PlayBGM("intro_bgm", true, true, 1.f);  // back before the stop fell due
  driver.Step(90);
  EXPECT_TRUE(sound->isBGMPlaying);
  EXPECT_EQ(sound->CurrentBGM(), "intro_bgm");
  EXPECT_FLOAT_EQ(MusicVolume(), 1.f);
}

TEST_F(SoundManagerTest, MusicVolumeFollowsSetBGMVolumAndTheMusicGroup) {
  sound->PlayBGM("intro_bgm", true, false, 1.f);
  sound->SetBGMVolum(0.f);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
  sound->SetBGMVolum(1.f);
  EXPECT_EQ(sound->BGMSource()->group(), host::AudioMixer::Group::Music);
  sound->PlayEffect("pop");
  sound->StopEffect("pop");
  sound->StopEffect("nope");
  EXPECT_TRUE(driver.HasLog("StopEffect not clipnope"));
  driver.Step();
  EXPECT_EQ(sound->InUse(), 1);  // the music alone
}

}  // namespace
