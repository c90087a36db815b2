// The transform shortcuts: which value each moves, rotation modes, the jump arc, one-axis forms,
// and keying by the game object.

#include <gtest/gtest.h>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/testing/Driver.h"

namespace host {
namespace {

// Two clocks are in use: Step feeds TweenEngine::Update directly for exact times, while the tests
// that destroy objects run whole driver frames.
class TweenShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override { object = GameObject::Create("mover"); }
  static void Step(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) TweenEngine::Update(dt, dt);
  }
  // Built before SetUp runs, so the driver is there when the game object is created.
  testing::Driver driver;
  GameObject* object = nullptr;
  Transform& t() { return object->transform(); }
};

TEST_F(TweenShortcutsTest, RotateModes) {
  struct Case {
    const char* name;
    float from, to;
    RotateMode mode;
    float half, end;
  };
  // Fast turns by the nearest equivalent angle: 350 to 10 is -340, taken as +20, so half way is
  // 360 and the end 370. 10 to -100 is -110, already under half a turn, so it stays. FastBeyond360
  // uses the plain difference.
  const Case cases[] = {
      {"fast crosses 360 the short way", 350, 10, RotateMode::Fast, 360, 370},
      {"fast full turn does not turn", 0, 360, RotateMode::Fast, 0, 0},
      {"beyond 360 turns four times", 0, 1440, RotateMode::FastBeyond360, 720, 1440},
      {"fast backwards", 10, -100, RotateMode::Fast, -45, -100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t().SetLocalEulerAngles({0, 0, c.from});
    DOLocalRotate(t(), {0, 0, c.to}, 1, c.mode)->SetEase(Ease::Linear);
    Step(2);
    EXPECT_NEAR(t().localEulerAngles().z, c.half, 1e-3);
    Step(2);
    EXPECT_NEAR(t().localEulerAngles().z, c.end, 1e-3);
  }
}

TEST_F(TweenShortcutsTest, JumpHopsAboveTheStraightLine) {
  t().SetPosition({0, 1, 0});
  DOJump(t(), {4, 1, 0}, 2, 2, 1)->SetEase(Ease::Linear);
  // The straight line stays at y 1 while x gains 1 a step. Two hops in one second last 0.5 s each,
  // so steps 1 and 3 are at the peaks (1 + 2 = 3) and steps 2 and 4 are landings.
  const Vector3 expected[] = {{1, 3, 0}, {2, 1, 0}, {3, 3, 0}, {4, 1, 0}};
  for (const auto& e : expected) {
    Step(1);
    EXPECT_NEAR(t().position().x, e.x, 1e-4);
    EXPECT_NEAR(t().position().y, e.y, 1e-4);
  }
}

TEST_F(TweenShortcutsTest, OneAxisLeavesTheOthersAndWorldMovesFollowTheParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  t().SetParent(&parent->transform(), false);
  DOMoveX(t(), 12, 1)->SetEase(Ease::Linear);
  Step(2);
  // Written in mid-tween: y must still be 5 at the end, which fails if the move writes back a
  // whole position it read at the start.
  t().SetLocalPosition({t().localPosition().x, 5, 0});
  Step(2);
  EXPECT_NEAR(t().position().x, 12, 1e-4);
  EXPECT_NEAR(t().localPosition().x, 2, 1e-4);
  EXPECT_NEAR(t().localPosition().y, 5, 1e-4);

  DOScale(t(), 3, 1)->SetEase(Ease::Linear);
  // The delay lets the uniform scale finish first, so y runs from 3 to 0 while x and z keep 3.
  DOScaleY(t(), 0, 1)->SetEase(Ease::Linear)->SetDelay(1);
  Step(4);
  EXPECT_EQ(t().localScale(), (Vector3{3, 3, 3}));
  Step(4);
  EXPECT_EQ(t().localScale(), (Vector3{3, 0, 3}));
}

TEST_F(TweenShortcutsTest, KeyedByTheGameObjectAndStoppedWhenItIsDestroyed) {
  auto move = DOLocalMove(t(), {1, 1, 0}, 1);
  auto scale = DOScale(t(), 2, 1);
  // The key is the game object, not the transform passed in, so one KillTarget(object) reaches
  // both tweens.
  EXPECT_EQ(move->target(), object);
  Step(1);
  TweenEngine::KillTarget(object);
  EXPECT_FALSE(move->IsActive());
  EXPECT_FALSE(scale->IsActive());

  auto again = DOLocalMove(t(), {5, 5, 0}, 1)->OnComplete([] { FAIL() << "completed a destroyed object's tween"; });
  Object::Destroy(object);
  driver.Step();
  EXPECT_FALSE(again->IsActive());
  EXPECT_FALSE(again->IsComplete());
  // Two seconds outlast the one-second tween, so if it were still running it would reach the
  // failing OnComplete.
  driver.Advance(2);
}

// A component whose own field a value tween writes, as game code does.
class Gauge : public Component {
 public:
  float level = 0;
  // Static, so it can still be read after the gauge is destroyed. It is not reset between cases;
  // only the change after the destroy counts.
  static inline int writes = 0;
};

TEST(ValueTweenOwnerTest, DiesWithItsOwner) {
  struct Case {
    const char* name;
    bool ownerIsObject;  // owned by the game object instead of the component
    bool retargeted;     // keyed by something else after it was made
    float delay;         // still waiting when the owner goes: it never reads
  };
  const Case cases[] = {
      {"component", false, false, 0},
      {"game object", true, false, 0},
      {"keyed elsewhere", false, true, 0},
      {"still in its delay", false, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Driver fresh;
    GameObject* go = GameObject::Create("gauge");
    Gauge* gauge = go->AddComponent<Gauge>();
    Object& owner = c.ownerIsObject ? static_cast<Object&>(*go) : *gauge;
    int key = 0;
    auto tween = DOTo(
                     owner, [gauge] { return gauge->level; },
                     [gauge](float v) {
                       gauge->level = v;
                       ++Gauge::writes;
                     },
                     1.f, 1)
                     ->SetDelay(c.delay)
                     ->OnComplete([] { ADD_FAILURE() << "a tween of a destroyed owner completed"; });
    // This changes the key, not the owner given to DOTo: destroying the owner must still end the
    // tween.
    if (c.retargeted) tween->SetTarget(&key);
    fresh.Step(3);
    Object::Destroy(c.ownerIsObject ? static_cast<Object*>(go) : gauge);
    fresh.Step();
    const int writes = Gauge::writes;
    // Six seconds cover the longest case, a 5 s delay plus a 1 s tween.
    fresh.Advance(6);
    EXPECT_EQ(Gauge::writes, writes);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(tween->IsComplete());
  }
}

}  // namespace
}  // namespace host
