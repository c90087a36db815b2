// The idle motions of template objects: bob and tilt timings, no second cycle, the hide rule, the
// spin, the follower and the face flags.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "effects/fx/Dounce.h"
#include "effects/fx/Follow.h"
#include "effects/fx/PlayAni.h"
#include "effects/fx/Rocking.h"
#include "effects/fx/Rotate.h"
#include "host/core/GameObject.h"
#include "host/testing/Driver.h"
#include "host/view/Animator.h"

namespace {

// Frames (counted from the activation) on which the motion turns: it starts to move, or moves the
// other way.
std::vector<int> Turns(host::testing::Driver& driver, const std::function<float()>& value, int frames,
                       const std::function<void(int)>& during = {}) {
  std::vector<int> turns;
  float last = value();
  int direction = 0;
  for (int k = 1; k <= frames; ++k) {
    if (during) during(k);
    driver.Step();
    const float v = value();
    const int d = v > last + 1e-5f ? 1 : v < last - 1e-5f ? -1 : 0;
    if (d != 0 && d != direction) turns.push_back(k - 1);
    if (d != 0) direction = d;
    last = v;
  }
  return turns;
}

TEST(IdleMotion, BobAndTiltTurnOnTheirFrames) {
  struct Case {
    const char* name;
    bool rocking;
    bool randomStart;
  };
  for (const Case& c : {Case{"bob", false, false}, Case{"tilt", true, false}}) {
    SCOPED_TRACE(c.name);
    host::testing::Driver driver;
    host::GameObject* go = host::GameObject::Create("motion");
    go->SetActive(false);
    std::function<float()> value;
    WorldObjectAnimation* motion = nullptr;
    if (c.rocking) {
      auto* r = go->AddComponent<Rocking>();
      r->IsLoop = true;
      motion = r;
      value = [go] {
        float z = go->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
      };
    } else {
      auto* d = go->AddComponent<Dounce>();
      d->IsLoop = true;
      motion = d;
      value = [go] { return go->transform().localPosition().y; };
    }
    go->SetActive(true);
    // Asked again while its first cycle waits and while it moves: no second cycle.
    const auto again = [motion](int k) {
      if (k == 30 || k == 100) motion->Actor();
    };
    EXPECT_EQ(Turns(driver, value, 200, again), (std::vector<int>{66, 126, 192}));
  }
}

TEST(IdleMotion, ARandomStartRunsOneCycleAndTheHideRuleKeepsAnOriginRest) {
  host::testing::Driver driver;
  driver.SeedRandom(7);
  host::GameObject* go = host::GameObject::Create("bob");
  go->SetActive(false);
  auto* d = go->AddComponent<Dounce>();
  d->IsLoop = true;
  d->RandomStartDelay = true;
  go->SetActive(true);  // the first activation calls Actor as it is shown and as it starts
  driver.Step(60 * 12);
  // One cycle sinks and rises by the same amount: back on its rest at each top.
  float highest = -1e9f;
  for (int k = 0; k < 300; ++k) {
    driver.Step();
    highest = std::max(highest, go->transform().localPosition().y);
  }
  EXPECT_NEAR(highest, 0.f, 0.05f) << "two cycles would drift it off its rest";

  // Rest at the origin: hidden mid-move it keeps where it is; elsewhere it goes back to its rest.
  struct Hide {
    host::Vector3 rest;
    bool back;
  };
  for (Hide h : {Hide{{0, 0, 0}, false}, Hide{{1, 2, 0}, true}}) {
    host::GameObject* o = host::GameObject::Create("bob");
    o->transform().SetLocalPosition(h.rest);
    o->SetActive(false);
    o->AddComponent<Dounce>()->IsLoop = true;
    o->SetActive(true);
    driver.Step(100);
    const host::Vector3 moved = o->transform().localPosition();
    ASSERT_NE(moved, h.rest);
    o->SetActive(false);
    EXPECT_EQ(o->transform().localPosition(), h.back ? h.rest : moved);
    EXPECT_FALSE(o->GetComponent<Dounce>()->IsPlay());
  }
}

TEST(IdleMotion, ANonLoopingTiltSwingsOnceAndStopsAtItsLeft) {
  host::testing::Driver driver;
  host::GameObject* go = host::GameObject::Create("tilt");
  auto* r = go->AddComponent<Rocking>();
  driver.Step();
  r->Actor();
  driver.Step(60 * 5);
  EXPECT_NEAR(go->transform().localEulerAngles().z, 10.f, 1e-3f);
  EXPECT_FALSE(r->IsPlay());
}

TEST(IdleMotion, SpinAndFollow) {
  host::testing::Driver driver;
  host::GameObject* spinner = host::GameObject::Create("spin");
  spinner->AddComponent<Rotate>()->speed = 90;
  host::GameObject* leader = host::GameObject::Create("leader");
  host::GameObject* follower = host::GameObject::Create("follower");
  follower->AddComponent<Follow>()->FollowObj = leader;
  driver.Step();
  leader->transform().SetPosition({3, -2, 1});
  driver.Step(60);
  EXPECT_NEAR(spinner->transform().localEulerAngles().z, 90.f * 61 / 60, 0.5f);
  EXPECT_EQ(follower->transform().position(), (host::Vector3{3, -2, 1}));
}

TEST(IdleMotion, FaceFlags) {
  using A = PlayAni::AniPlay;
  struct Case {
    const char* name;
    A from, play;
    bool noLoop;
    A after;
    std::vector<std::pair<const char*, bool>> flags;
  };
  const Case cases[] = {
      {"idle while idle switches the flag named Idle off", A::Idle, A::Idle, false, A::Idle, {{"Idle", false}}},
      {"smile from idle", A::Idle, A::Smile, false, A::Smile, {{"Smile", true}}},
      {"cry from smile", A::Smile, A::Cry, false, A::Cry, {{"Smile", false}, {"Cry", true}}},
      {"idle from win", A::Win, A::Idle, false, A::Idle, {{"Win", false}}},
      {"once, the same face again, changes nothing", A::Win, A::Win, true, A::Win, {{"Win", true}}},
      {"once, idle, changes nothing", A::Smile, A::Idle, true, A::Smile, {{"Smile", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::testing::Driver driver;
    host::GameObject* go = host::GameObject::Create("face");
    go->SetActive(false);
    auto* animator = go->AddComponent<host::Animator>();
    for (const char* f : {"Smile", "Cry", "Win", "Idle"}) animator->AddBool(f, true);
    auto* face = go->AddComponent<PlayAni>();
    go->SetActive(true);
    for (const char* f : {"Smile", "Cry", "Win", "Idle"}) animator->SetBool(f, false);
    if (c.from != A::Idle) face->StartAni(c.from);
    animator->SetBool("Idle", true);
    if (c.noLoop)
      face->StartAniNoLoop(c.play);
    else
      face->StartAni(c.play);
    EXPECT_EQ(face->m_Play, c.after);
    for (const auto& [flag, on] : c.flags) EXPECT_EQ(animator->GetBool(flag), on) << flag;
  }
  // Once: back to idle after the current state's length.
  host::testing::Driver driver;
  host::GameObject* go = host::GameObject::Create("face");
  auto* animator = go->AddComponent<host::Animator>();
  host::AnimatorState idle;
  idle.name = "idle";
  idle.length = 0.5f;
  animator->AddState(idle);
  animator->AddBool("Smile");
  auto* face = go->AddComponent<PlayAni>();
  driver.Step();
  face->StartAniNoLoop(A::Smile);
  EXPECT_TRUE(animator->GetBool("Smile"));
  driver.Advance(0.55f);
  EXPECT_FALSE(animator->GetBool("Smile"));
  EXPECT_EQ(face->m_Play, A::Idle);
}

}  // namespace
