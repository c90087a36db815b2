/*
 * Checks playback timing, first on the silent backend alone and then through AudioSource under the
 * test driver. The backend tests pass in a clock that reads a local variable, so time moves only
 * when the test assigns it and positions can be worked out exactly. The source tests move time
 * with Driver::Advance and judge the result by isPlaying, the log and the list of sounds played.
 */
#include <gtest/gtest.h>

#include "host/audio/AudioBackend.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/audio/NullAudioBackend.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/testing/Driver.h"

namespace {

using host::AudioClipPtr;
using host::AudioClips;
using host::AudioSource;
using host::GameObject;
using host::NullAudioBackend;

TEST(NullAudioBackendTest, IsPlayingFollowsClipLengthPitchAndLoop) {
  // checkAt counts clock seconds after Play, time counts seconds into the clip. The position is
  // elapsed time times pitch, held at the clip's length or wrapped when looping: 1.99 s at pitch
  // 0.5 is 0.995, and 1000.25 s of a looping 1 s clip is 0.25.
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    double checkAt;
    bool playing;
    float time;
  };
  // A 1 s clip.
  const Case cases[] = {
      {"just started", 1, false, 0.0, true, 0},
      {"near the end", 1, false, 0.99, true, 0.99f},
      {"ended", 1, false, 1.0, false, 1},
      {"double pitch ends at half time", 2, false, 0.51, false, 1},
      {"double pitch before that", 2, false, 0.49, true, 0.98f},
      {"half pitch lasts twice as long", 0.5f, false, 1.99, true, 0.995f},
      {"looping plays for ever", 1, true, 1000.25, true, 0.25f},
  };
  const AudioClipPtr clip = AudioClips::Register("pop", 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting at 5 makes a position counted from the clock's zero, and not from Play, fail.
    double now = 5;
    NullAudioBackend backend([&] { return now; });
    const auto voice = backend.CreateVoice();
    EXPECT_FALSE(backend.IsPlaying(voice));
    backend.Play(voice, clip, c.loop, 1, c.pitch, 0);
    now += c.checkAt;
    EXPECT_EQ(backend.IsPlaying(voice), c.playing);
    EXPECT_NEAR(backend.GetTime(voice), c.time, 1e-4);
    EXPECT_EQ(backend.played(), (std::vector<std::string>{"pop"}));
  }
}

TEST(NullAudioBackendTest, PauseHoldsPitchChangeRebasesOneShotsCount) {
  double now = 0;
  NullAudioBackend backend([&] { return now; });
  const auto voice = backend.CreateVoice();
  const AudioClipPtr clip = AudioClips::Register("music", 2.0f);
  backend.Play(voice, clip, false, 1, 1, 0);
  now = 0.5;
  backend.Pause(voice);
  // 9.5 s go by while paused, and the position must stay at 0.5.
  now = 10;
  EXPECT_FALSE(backend.IsPlaying(voice));
  EXPECT_NEAR(backend.GetTime(voice), 0.5f, 1e-5);
  backend.Resume(voice);
  // 0.5 s before the pause and 0.5 s since Resume at 10 make 1 s played.
  now = 10.5;
  backend.SetPitch(voice, 2);  // 1 s played, 1 s of clip left: 0.5 s at double speed
  // The end falls at 10.5 + 0.5 = 11, checked 0.01 s to either side.
  now = 10.99;
  EXPECT_TRUE(backend.IsPlaying(voice));
  now = 11.01;
  EXPECT_FALSE(backend.IsPlaying(voice));

  // Started at 11.01 and 0.3 s long, it is over at 11.31, before the check at 11.4.
  backend.PlayOneShot(voice, AudioClips::Register("coin", 0.3f), 1, 1);
  EXPECT_TRUE(backend.IsPlaying(voice)) << "a one-shot counts as playing";
  now = 11.4;
  EXPECT_FALSE(backend.IsPlaying(voice));
  EXPECT_EQ(backend.played(), (std::vector<std::string>{"music", "coin"}));
}

TEST(AudioSourceTest, PlaysThroughTheDriverInUnscaledTime) {
  host::testing::Driver driver;
  const AudioClipPtr clip = AudioClips::Register("buy", 0.5f);
  GameObject* speaker = GameObject::Create("AuidoSource0");
  auto* source = speaker->AddComponent<AudioSource>();
  source->SetClip(clip);
  // Half pitch stretches the 0.5 s clip to 1 s, so it still plays at 0.9 s and has ended at 1.1 s.
  source->SetPitch(0.5f);
  host::Time::SetTimeScale(0);  // sound ignores the time scale
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  driver.Advance(0.9f);
  EXPECT_TRUE(source->isPlaying());
  driver.Advance(0.2f);
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(AudioClips::Register("tm", 0.1f));
  // The 0.1 s one-shot is long over by now; only the loop can keep the source playing.
  driver.Advance(3);
  EXPECT_TRUE(source->isPlaying());
  speaker->SetActive(false);
  EXPECT_FALSE(source->isPlaying()) << "deactivation stops the source";
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(driver.HasLog("disabled audio source"));
  // Two successful Play calls and one one-shot. The Play on the inactive object adds no entry.
  EXPECT_EQ(driver.soundsPlayed(), (std::vector<std::string>{"buy", "buy", "tm"}));
}

TEST(AudioSourceTest, MuteAndVolumeReachTheBackend) {
  host::testing::Driver driver;
  // volume() is read from the silent backend's own type, so the cast also checks that the driver
  // has put that backend in place.
  auto* backend = dynamic_cast<NullAudioBackend*>(&host::AudioBackend::Current());
  ASSERT_NE(backend, nullptr);
  GameObject* speaker = GameObject::Create("bgm");
  auto* source = speaker->AddComponent<AudioSource>();
  source->SetClip(AudioClips::Register("intro_bgm", 30));
  source->SetVolume(0.6f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Voices are numbered from 1 in a fresh backend.
  EXPECT_FLOAT_EQ(backend->volume(1), 0.6f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(backend->volume(1), 0.f);
  source->SetMute(false);
  source->SetVolume(2);
  EXPECT_FLOAT_EQ(backend->volume(1), 1.f) << "volume is clamped to 0..1";
  EXPECT_TRUE(source->isPlaying()) << "volume does not stop it";
}

}  // namespace
