/*
 * Checks when a particle system counts as playing or alive, and how its controls spread to child
 * systems. The first test runs a table of durations against scaled and unscaled time. The second
 * takes a parent and child through stop, play, clear and deactivation in one continuous sequence,
 * so each step starts from the state the previous one left.
 */
#include <gtest/gtest.h>

#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/testing/Driver.h"
#include "host/view/ParticleSystem.h"

namespace {

using host::GameObject;
using host::ParticleSystem;

TEST(ParticleSystemTest, IsPlayingEndsAfterDurationPlusLifetimeUnlessLooping) {
  struct Case {
    const char* name;
    bool loop;
    bool unscaled;
    float timeScale;
    // At half speed, 2.9 s of real time is 1.45 s for the system, still below 1.5, while 3.1 s is
    // 1.55 and past the end.
    float checkAt;  // unscaled seconds after Play
    bool playing;
  };
  // Duration 1 s, lifetime 0.5 s: a one-shot system plays for 1.5 s of its time.
  const Case cases[] = {
      {"within emission", false, false, 1, 0.9f, true},
      {"particles still alive", false, false, 1, 1.4f, true},
      {"all particles gone", false, false, 1, 1.6f, false},
      {"looping plays on", true, false, 1, 30, true},
      {"half speed stretches it", false, false, 0.5f, 2.9f, true},
      {"half speed ends", false, false, 0.5f, 3.1f, false},
      {"frozen scaled time", false, false, 0, 10, true},
      {"unscaled ignores the time scale", false, true, 0, 1.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::testing::Driver driver;
    GameObject* fx = GameObject::Create("fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->SetDuration(1);
    ps->SetStartLifetime(0.5f);
    ps->SetLoop(c.loop);
    ps->SetUseUnscaledTime(c.unscaled);
    host::Time::SetTimeScale(c.timeScale);
    // True before any frame has run, so adding the component is enough to start it.
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    driver.Advance(c.checkAt);
    EXPECT_EQ(ps->isPlaying(), c.playing);
  }
}

TEST(ParticleSystemTest, StopClearAndPlayReachChildren) {
  host::testing::Driver driver;
  GameObject* root = GameObject::Create("burst");
  auto* parent = root->AddComponent<ParticleSystem>();
  GameObject* sparks = GameObject::Create("sparks", &root->transform());
  auto* child = sparks->AddComponent<ParticleSystem>();
  parent->SetPlayOnAwake(false);
  child->SetPlayOnAwake(false);
  // One call on the parent must silence both systems, giving the sequence below a known start.
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());

  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  driver.Advance(0.5f);
  parent->Play();
  EXPECT_NEAR(parent->time(), 0.5f, 0.02f) << "Play on a playing system goes on";

  parent->Stop();
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // Playing and alive differ: after a stop nothing new is emitted, but particles already out keep
  // the system alive until they expire or are cleared.
  EXPECT_TRUE(child->IsAlive()) << "emitted particles live out their lifetime";
  parent->Clear();
  EXPECT_FALSE(child->IsAlive());

  // Passing false leaves the children out, unlike the plain call above.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  root->SetActive(false);
  EXPECT_FALSE(parent->isPlaying()) << "deactivation stops and clears";
}

}  // namespace
