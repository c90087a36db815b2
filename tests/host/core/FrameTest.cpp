// The frame: the order of its ten steps, fixed updates, Start and Update order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Application.h"
#include "host/core/Component.h"
#include "host/core/Frame.h"
#include "host/core/GameObject.h"
#include "host/core/MainThreadQueue.h"
#include "host/core/Routine.h"
#include "host/core/SceneManager.h"
#include "host/core/Time.h"
#include "host/core/TweenShortcuts.h"
#include "host/testing/Driver.h"

using namespace host;

namespace {

// Shared by the hooks, callbacks and routines of this file. The fixture doesn't clear it, so a
// test that compares it must do so first.
std::vector<std::string> steps;

class Hooks : public Component {
 public:
  void Start() override { steps.push_back("Start " + gameObject()->name()); }
  void FixedUpdate() override { steps.push_back("FixedUpdate"); }
  void Update() override { steps.push_back("Update " + gameObject()->name()); }
  void LateUpdate() override { steps.push_back("LateUpdate"); }
  void OnDestroy() override { steps.push_back("OnDestroy " + gameObject()->name()); }
};

// Both parameters are taken by value: the coroutine frame keeps them while it is suspended, long
// after the caller's temporaries are gone.
Routine Wait(detail::WaitAwaiter wait, std::string label) {
  co_await std::move(wait);
  steps.push_back(label);
}

class FrameTest : public ::testing::Test {
 protected:
  // A new driver for each test, so frame count and time begin at 0.
  host::testing::Driver driver;
};

TEST_F(FrameTest, StepsRunInTheirOrder) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Hooks>();
  driver.Step();  // frame 1: Start; no fixed step is due yet (1/60 < 0.02)
  steps.clear();

  // Set up one thing for every step of frame 2.
  MainThreadQueue::Post([] { steps.push_back("queue"); });
  Application::AddLowMemoryListener([] { steps.push_back("notice"); });
  // Called between frames, yet the listener is expected in step 1 of the next frame, behind the
  // work already posted to the queue.
  Application::NotifyLowMemory();
  Frame::SetInputHook([] { steps.push_back("input"); });
  Frame::SetRenderHook([] { steps.push_back("render"); });
  Hooks* h = a->GetComponent<Hooks>();
  h->StartCoroutine(Wait(WaitForFixedUpdate(), "routine after fixed"));
  h->StartCoroutine(Wait(NextFrame(), "routine"));
  h->StartCoroutine(Wait(EndOfFrame(), "end of frame"));
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Hooks>();
  float x = 0;
  // With a duration of 0 the tween is due at once, but it still completes only in the tween step
  // of the frame.
  DOTo(
      *h, [&x] { return x; }, [&x](float v) { x = v; }, 1.f, 0.f)
      ->OnComplete([] { steps.push_back("tween"); });
  SceneManager::RegisterScene("FrameTestScene", [] { steps.push_back("scene load"); });
  // Only asks for the load; the scene's builder runs as the last thing in the coming frame.
  SceneManager::LoadScene("FrameTestScene");
  GameObject* doomed = GameObject::Create("doomed");
  doomed->AddComponent<Hooks>();
  // The object still goes through its whole first frame, Start included, and is destroyed in step
  // 10, before the scene load.
  Object::Destroy(doomed);
  // Without these two marks the scene load would destroy a and b and add their OnDestroy lines to
  // the list.
  GameObject::DontDestroyOnLoad(a);
  GameObject::DontDestroyOnLoad(b);

  driver.Step();
  Frame::SetInputHook(nullptr);
  Frame::SetRenderHook(nullptr);
  // FixedUpdate appears once, because 2/60 s holds one step of 0.02 s and only a has started by
  // then; b and doomed get their Start a step later. The three LateUpdate entries are those of a,
  // b and doomed.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "queue",         "notice",               // 1
                       "input",                                 // 2
                       "FixedUpdate",   "routine after fixed",  // 3
                       "Start b",       "Start doomed",         // 4
                       "Update a",      "Update b",
                       "Update doomed",  // 5
                       "routine",        // 6
                       "tween",          // 7
                       "LateUpdate",    "LateUpdate",
                       "LateUpdate",  // 8
                       "render",      // 9
                       "end of frame",  "OnDestroy doomed",
                       "scene load",  // 10
                   }));
  EXPECT_EQ(Frame::phase(), Frame::Phase::Idle);
}

TEST_F(FrameTest, FixedUpdatesFollowScaledTime) {
  // Inside FixedUpdate deltaTime reads as the fixed step, whatever the time scale.
  struct Count : Component {
    void FixedUpdate() override {
      ++n;
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
    int n = 0;
  };
  auto* c = GameObject::Create("fixed")->AddComponent<Count>();
  // Also leaves 1/60 s towards the next fixed step, which keeps the counts off a rounding edge: 3
  // s more make 3.0167 s, or 150 steps of 0.02 s and a remainder.
  driver.Step();  // Start
  const struct {
    float scale;
    int expected;  // passes in 3 s
  } cases[] = {{1, 150}, {2, 300}, {0.5f, 75}, {0, 0}};
  for (const auto& k : cases) {
    Time::SetTimeScale(k.scale);
    c->n = 0;
    driver.Advance(3);
    EXPECT_EQ(c->n, k.expected) << "scale " << k.scale;
    // Back outside the fixed step, deltaTime is that of the frame again: 1/60 s times the scale.
    EXPECT_FLOAT_EQ(Time::deltaTime(), k.scale / 60.f);
  }
}

TEST_F(FrameTest, ASwitchedOffComponentSkipsThePassesAndUpdatesAgainTheNextFrame) {
  struct Tick : Component {
    void Update() override {
      ++updates;
      if (wake) wake->SetUpdating(true);
    }
    void LateUpdate() override { ++lates; }
    int updates = 0, lates = 0;
    Tick* wake = nullptr;
  };
  // More than a word of the passes' bits; the first goes, so those after it move up a place.
  std::vector<Tick*> ticks;
  for (int i = 0; i < 70; ++i) ticks.push_back(GameObject::Create("t" + std::to_string(i))->AddComponent<Tick>());
  Object::Destroy(ticks[0]->gameObject());
  driver.Step();  // Start
  Tick& t = *ticks[66];
  const auto counts = [&] { return std::vector<int>{ticks[65]->updates, t.updates, t.lates, ticks[67]->updates}; };
  const struct {
    const char* how;
    void (*set)(Tick&, bool);
  } ways[] = {
      {"SetEnabled", [](Tick& c, bool on) { c.SetEnabled(on); }},
      {"SetUpdating", [](Tick& c, bool on) { c.SetUpdating(on); }},
      {"SetActive", [](Tick& c, bool on) { c.gameObject()->SetActive(on); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    for (std::size_t i = 1; i < ticks.size(); ++i) ticks[i]->updates = ticks[i]->lates = 0;  // [0] is gone
    way.set(t, false);
    driver.Step();
    EXPECT_EQ(counts(), (std::vector<int>{1, 0, 0, 1}));
    way.set(t, true);
    driver.Step();
    EXPECT_EQ(counts(), (std::vector<int>{2, 1, 1, 2}));
  }
  // Woken in the pass by one before it, it runs in that same pass.
  t.SetUpdating(false);
  ticks[3]->wake = &t;
  t.updates = 0;
  driver.Step();
  EXPECT_EQ(t.updates, 1);
}

// Out of the late pass alone: its Update goes on, and a switch off and on or a death elsewhere
// (which renumbers the passes) does not bring it back; only SetLateUpdating(true) does.
TEST_F(FrameTest, AComponentOutOfTheLatePassKeepsUpdating) {
  struct Tick : Component {
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
    int updates = 0, lates = 0;
  };
  std::vector<Tick*> ticks;
  for (int i = 0; i < 3; ++i) ticks.push_back(GameObject::Create("t" + std::to_string(i))->AddComponent<Tick>());
  driver.Step();  // Start
  Tick& t = *ticks[2];
  t.SetLateUpdating(false);
  driver.Step();
  t.SetEnabled(false);
  t.SetEnabled(true);
  driver.Step();
  Object::Destroy(ticks[0]->gameObject());
  driver.Step(2);
  EXPECT_EQ(t.updates, 5);
  EXPECT_EQ(t.lates, 1);
  t.SetLateUpdating(true);
  driver.Step();
  EXPECT_EQ(t.lates, 2);
  EXPECT_EQ(ticks[1]->lates, 6);
}

TEST_F(FrameTest, ClockAdvancesPerFrame) {
  driver.Step(30);
  Time::SetTimeScale(0.5f);
  // Thirty frames at full speed add 0.5 s and thirty at half speed 0.25 s, so scaled time is 0.75
  // while the unscaled clocks read 1.
  driver.Step(30);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.f);
  EXPECT_FLOAT_EQ(Time::time(), 0.75f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1 / 60.f);
  // A negative scale is clamped to 0, so time can stand still but not run backwards.
  Time::SetTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0.f);
  // The injected wall clock moves with the frames.
  EXPECT_EQ(WallClock::UtcNow() - std::chrono::system_clock::time_point(std::chrono::seconds(1767225600)),
            std::chrono::seconds(1));
  // The second argument is the local offset from UTC in minutes.
  driver.SetWallClock(std::chrono::system_clock::time_point(std::chrono::hours(24)), 90);
  EXPECT_EQ(WallClock::LocalNow() - WallClock::UtcNow(), std::chrono::minutes(90));
}

}  // namespace
