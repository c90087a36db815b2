/*
 * Moves an Animator through short hand-made states and compares the events, current state and pose
 * with times worked out by hand. The fixture puts the animator and an EventLog on one object, and
 * events come back to the log through OnAnimationEvent. Time moves either in driver frames of 1/60
 * s or by calling Advance with exact seconds. The state added first is the one that plays, so the
 * order of the AddState calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/core/GameObject.h"
#include "host/testing/Driver.h"
#include "host/view/Animator.h"
#include "host/view/SpriteRenderer.h"

namespace {

using host::AnimationKey;
using host::AnimationTrack;
using host::Animator;
using host::AnimatorCondition;
using host::AnimatorState;
using host::GameObject;

// Records each animation event with the animator's state time when it fired.
class EventLog : public host::Component {
 public:
  // The name is copied into the list before the callback runs, so it is on record even if the
  // callback switches state.
  void OnAnimationEvent(std::string_view name) override {
    names.emplace_back(name);
    if (onEvent) onEvent(name);
  }
  std::vector<std::string> names;
  // Optional hook for a test that must act during the event, such as noting the frame or calling
  // Play.
  std::function<void(std::string_view)> onEvent;
};

// Transitions and tracks start empty; tests that need them add them before handing the state to
// the animator.
AnimatorState State(std::string name, float length, bool loop, std::vector<host::AnimationEventKey> events = {}) {
  AnimatorState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  s.events = std::move(events);
  return s;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // driver_ is declared first, so it exists before this body creates the object and is destroyed
  // after the other members. The three pointers do not own what they point to.
  AnimatorTest() {
    object_ = GameObject::Create("stamp");
    log_ = object_->AddComponent<EventLog>();
    animator_ = object_->AddComponent<Animator>();
  }
  host::testing::Driver driver_;
  GameObject* object_ = nullptr;
  EventLog* log_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, EventsFireOnTheFrameTheirTimeIsPassed) {
  // An event at 0 fires in the first frame and one exactly at the length still fires, but 1.5 lies
  // past the end of a state that does not loop and is not reached.
  animator_->AddState(State("show", 1, false, {{0.f, "begin"}, {0.26f, "star"}, {1.f, "end"}, {1.5f, "never"}}));
  std::vector<std::pair<std::string, int>> fired;
  int frame = 0;
  log_->onEvent = [&](std::string_view n) { fired.emplace_back(std::string(n), frame); };
  // Ninety frames make 1.5 s, well past the end, so a repeated or late event would show up in the
  // count. The callback reads frame by reference and so notes the current number.
  for (frame = 1; frame <= 90; ++frame) driver_.Step();
  // 0.26 s is passed in frame 16 (16/60 = 0.267); the end in frame 60 or 61 by rounding.
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0], (std::pair<std::string, int>{"begin", 1}));
  EXPECT_EQ(fired[1], (std::pair<std::string, int>{"star", 16}));
  EXPECT_EQ(fired[2].first, "end");
  EXPECT_GE(fired[2].second, 60);
  EXPECT_LE(fired[2].second, 61);
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 1.f);
}

TEST_F(AnimatorTest, LoopingStateFiresOncePerPass) {
  animator_->AddState(State("spin", 0.5f, true, {{0.f, "pass"}, {0.1f, "tick"}}));
  auto count = [&](const char* name) { return std::count(log_->names.begin(), log_->names.end(), name); };
  const struct {
    float advance;
    long passes, ticks;
  } steps[] = {{0.05f, 1, 0}, {0.1f, 1, 1}, {0.3f, 1, 1}, {0.2f, 2, 2}, {1.0f, 4, 4}, {0.f, 4, 4}};
  for (const auto& s : steps) {
    animator_->Advance(s.advance);
    EXPECT_EQ(count("pass"), s.passes) << "after advancing " << s.advance;
    EXPECT_EQ(count("tick"), s.ticks) << "after advancing " << s.advance;
  }
  const auto info = animator_->GetCurrentAnimatorStateInfo();
  EXPECT_EQ(info.name, "spin");
  // normalizedTime keeps counting over the loops: 1.65 / 0.5 = 3.3.
  EXPECT_NEAR(info.normalizedTime, 3.3f, 1e-4) << "three passes done, the fourth at 0.15 s";
}

TEST_F(AnimatorTest, SpeedScalesTheClock) {
  animator_->AddState(State("a", 1, false, {{0.5f, "half"}}));
  animator_->SetSpeed(2);
  // At double speed 0.24 s moves the state to 0.48, just short of the event; 0.02 s more brings it
  // to 0.52.
  animator_->Advance(0.24f);
  EXPECT_TRUE(log_->names.empty());
  animator_->Advance(0.02f);
  EXPECT_EQ(log_->names.size(), 1u);
}

TEST_F(AnimatorTest, TransitionsByBoolsTriggersAndStateEnd) {
  AnimatorState idle = State("Idle", 1, true);
  idle.transitions.push_back({"Smile", {{"Smile", AnimatorCondition::Mode::If}}, false});
  idle.transitions.push_back({"Pop", {{"Pop", AnimatorCondition::Mode::If}}, false});
  AnimatorState smile = State("Smile", 1, true);
  smile.transitions.push_back({"Idle", {{"Smile", AnimatorCondition::Mode::IfNot}}, false});
  AnimatorState pop = State("Pop", 0.5f, false, {{0.f, "pop start"}});
  // With no conditions and the last flag true, this transition is taken when the state ends. Those
  // with false are taken as soon as their conditions hold.
  pop.transitions.push_back({"Idle", {}, true});
  animator_->AddBool("Smile");
  animator_->AddTrigger("Pop");
  animator_->AddState(idle);
  animator_->AddState(smile);
  animator_->AddState(pop);
  auto current = [&] { return animator_->GetCurrentAnimatorStateInfo().name; };

  EXPECT_EQ(current(), "Idle") << "the first state is the default";
  animator_->SetBool("Smile", true);
  animator_->Advance(0.1f);
  EXPECT_EQ(current(), "Smile");
  // The transition is taken before time moves, so the whole 0.1 s step belongs to Smile.
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-5);
  animator_->SetBool("Smile", false);
  animator_->Advance(0.1f);
  EXPECT_EQ(current(), "Idle");

  animator_->SetTrigger("Pop");
  animator_->Advance(0.2f);
  EXPECT_EQ(current(), "Pop");
  EXPECT_FALSE(animator_->GetBool("Pop")) << "a trigger is used up by its transition";
  EXPECT_EQ(log_->names, (std::vector<std::string>{"pop start"}));
  // Pop stands at 0.2 s, so this step would reach 0.6; it ends at 0.5 and Idle receives the
  // remaining 0.1.
  animator_->Advance(0.4f);
  EXPECT_EQ(current(), "Idle") << "Pop ends at 0.5 s and hands over";
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-5) << "with the time left over";
}

TEST_F(AnimatorTest, TracksMoveScaleAndFadeTheObjectAndChildren) {
  GameObject* child = GameObject::Create("Glow", &object_->transform());
  auto* sprite = child->AddComponent<host::SpriteRenderer>();
  AnimatorState s = State("pulse", 1, false);
  // An empty path means the animator's own object, and "Glow" the child of that name. An alpha key
  // uses just the first of its three numbers.
  s.tracks.push_back({AnimationTrack::Property::LocalPosition, "", {{0, {0, 0, 0}}, {1, {2, -4, 0}}}});
  s.tracks.push_back({AnimationTrack::Property::LocalScale, "", {{0.5f, {1, 1, 1}}, {1, {3, 3, 1}}}});
  s.tracks.push_back({AnimationTrack::Property::Alpha, "Glow", {{0, {1, 0, 0}}, {0.5f, {0, 0, 0}}}});
  animator_->AddState(s);
  const struct {
    float at;
    float x, scale, alpha;
  } samples[] = {{0.25f, 0.5f, 1, 0.5f}, {0.5f, 1, 1, 0}, {0.75f, 1.5f, 2, 0}, {1.0f, 2, 3, 0}, {2.0f, 2, 3, 0}};
  float now = 0;
  for (const auto& p : samples) {
    // The samples are absolute times, while Advance takes the difference from the last one.
    animator_->Advance(p.at - now);
    now = p.at;
    SCOPED_TRACE(p.at);
    EXPECT_NEAR(object_->transform().localPosition().x, p.x, 1e-4);
    EXPECT_NEAR(object_->transform().localScale().x, p.scale, 1e-4);
    EXPECT_NEAR(sprite->color().a, p.alpha, 1e-4);
  }
  // The last argument is a normalized time: half of the 1 s state puts x halfway to 2, with no
  // Advance needed.
  animator_->Play("pulse", 0, 0.5f);
  EXPECT_NEAR(object_->transform().localPosition().x, 1, 1e-4) << "Play applies the pose at once";
}

TEST_F(AnimatorTest, PlayFromAHandlerEndsTheStepAndUnknownStatesWarn) {
  animator_->AddState(State("a", 1, false, {{0.2f, "first"}, {0.3f, "second"}}));
  animator_->AddState(State("b", 1, false, {{0.f, "b start"}}));
  log_->onEvent = [&](std::string_view n) {
    if (n == "first") animator_->Play("b");
  };
  // This step would pass both events, but Play at 0.2 drops the rest of it. So "second" does not
  // fire, and b waits at time 0 with its own first event until the next Advance.
  animator_->Advance(0.5f);
  EXPECT_EQ(log_->names, (std::vector<std::string>{"first"}));
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "b");
  animator_->Advance(0.1f);
  EXPECT_EQ(log_->names.back(), "b start");

  animator_->Play("b");  // already playing: keeps its time
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-5);
  // An explicit time restarts a state even if it is already playing.
  animator_->Play("b", 0, 0);
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);

  animator_->Play("missing");
  EXPECT_TRUE(driver_.HasLog("missing"));
  // An unknown name is logged and leaves the current state running.
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "b");
}

TEST_F(AnimatorTest, DeactivationResetsToTheDefaultState) {
  animator_->AddBool("Open", false);
  animator_->AddState(State("closed", 1, true));
  animator_->AddState(State("open", 1, true));
  animator_->SetBool("Open", true);
  animator_->Play("open");
  animator_->Advance(0.3f);
  // Switching the object off and on loses the state, its time and the parameters; Open returns to
  // the false given to AddBool.
  object_->SetActive(false);
  object_->SetActive(true);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "closed");
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.f);
  EXPECT_FALSE(animator_->GetBool("Open"));
}

// Ends its own object from inside the event.
class Destroyer : public host::Component {
 public:
  void OnAnimationEvent(std::string_view name) override {
    // Nothing may follow this call, as the component is destroyed along with its object.
    if (name == "boom") host::Object::DestroyImmediate(gameObject());
  }
};

TEST_F(AnimatorTest, DestroyingTheObjectInAnEventStopsAtOnce) {
  object_->AddComponent<Destroyer>();
  animator_->AddState(State("a", 0.5f, true, {{0.1f, "boom"}, {0.2f, "after"}}));
  const host::Ref<Animator> animator(animator_);
  // In 1.2 s the half-second loop would fire "boom" and "after" twice each. The first "boom"
  // destroys the animator in the middle of Advance, and the Ref taken beforehand then tests false.
  animator_->Advance(1.2f);  // must not touch the freed animator (the sanitizer build checks)
  EXPECT_FALSE(animator);
}

}  // namespace
