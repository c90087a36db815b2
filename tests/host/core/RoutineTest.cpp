// Routines: when each wait resumes, ownership and stopping, child routines, tweens, Invoke.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Frame.h"
#include "host/core/GameObject.h"
#include "host/core/Routine.h"
#include "host/core/Time.h"
#include "host/core/TweenShortcuts.h"
#include "host/testing/Driver.h"

using namespace host;

namespace {

// Written by the coroutines in this file and emptied before each fixture test.
std::vector<std::string> trace;

// Adds nothing to Component; it only gives the routines an owner.
class Host : public Component {};

// Counts live instances, to see coroutine frames destroyed with their locals.
struct Guard {
  // Back at 0 once each coroutine frame holding a Guard is destroyed, whether the body ended or
  // was cut off at a wait.
  static inline int alive = 0;
  Guard() { ++alive; }
  ~Guard() { --alive; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
};

class RoutineTest : public ::testing::Test {
 protected:
  // The driver is a member and so already exists here; the object is created in its clean host.
  void SetUp() override {
    trace.clear();
    Guard::alive = 0;
    object = GameObject::Create("host");
    host = object->AddComponent<Host>();
  }
  host::testing::Driver driver;
  GameObject* object = nullptr;
  Host* host = nullptr;
};

// Takes a function that makes the wait, not the wait itself, so the awaiter is created only when
// the body gets there. The second entry carries the frame of the resume, as in "a:1".
Routine Mark(std::string name, std::function<detail::WaitAwaiter()> wait) {
  trace.push_back(name + ":begin");
  co_await wait();
  trace.push_back(name + ":" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitInsideTheCaller) {
  host->StartCoroutine(Mark("a", NextFrame));
  // The first entry is there before any Step, so the body began inside StartCoroutine.
  EXPECT_EQ(trace, std::vector<std::string>{"a:begin"});
  driver.Step();
  EXPECT_EQ(trace.back(), "a:1");
}

struct WaitCase {
  const char* name;
  std::function<detail::WaitAwaiter()> wait;
  float timeScale;
  int resumeFrame;  // 0: never within 200 frames
  Frame::Phase phase;
};

TEST(RoutineWaitTest, EachWaitResumesOnItsFrameAndPhase) {
  // Frames last 1/60 s. At half speed each adds 1/120 s of scaled time, so 1 s takes 120 frames.
  // Under scale 0 scaled waits and fixed updates never come due, while next-frame and real-time
  // waits go on.
  const WaitCase cases[] = {
      {"next frame", NextFrame, 1, 1, Frame::Phase::Routines},
      {"next frame, frozen", NextFrame, 0, 1, Frame::Phase::Routines},
      {"1 s", [] { return Seconds(1); }, 1, 60, Frame::Phase::Routines},
      {"1 s at half speed", [] { return Seconds(1); }, 0.5f, 120, Frame::Phase::Routines},
      {"0.1 s, frozen", [] { return Seconds(0.1f); }, 0, 0, Frame::Phase::Routines},
      {"0 s", [] { return Seconds(0); }, 1, 1, Frame::Phase::Routines},
      {"1 s real, frozen", [] { return SecondsRealtime(1); }, 0, 60, Frame::Phase::Routines},
      {"until", [] { return Until([] { return Time::frameCount() >= 5; }); }, 1, 5, Frame::Phase::Routines},
      {"while", [] { return While([] { return Time::frameCount() < 7; }); }, 1, 7, Frame::Phase::Routines},
      {"end of frame", EndOfFrame, 1, 1, Frame::Phase::EndOfFrame},
      {"fixed update", WaitForFixedUpdate, 1, 2, Frame::Phase::Fixed},  // 2/60 s holds the first 0.02 s step
      {"fixed update, frozen", WaitForFixedUpdate, 0, 0, Frame::Phase::Fixed},
  };
  for (const WaitCase& c : cases) {
    // Each case needs its own driver, because the expected frames count from 0 and the time scale
    // must not carry over.
    host::testing::Driver fresh;
    GameObject* go = GameObject::Create("go");
    Time::SetTimeScale(c.timeScale);
    int frame = 0;
    Frame::Phase phase = Frame::Phase::Idle;
    // Captures nothing on purpose: parameters are copied into the coroutine frame, while captures
    // would stay in the closure object and be read from there after each resume.
    auto routine = [](std::function<detail::WaitAwaiter()> wait, int* frame, Frame::Phase* phase) -> Routine {
      co_await wait();
      *frame = Time::frameCount();
      *phase = Frame::phase();
    };
    go->AddComponent<Host>()->StartCoroutine(routine(c.wait, &frame, &phase));
    // Frame 0 stands for not resumed yet. The limit of 200 leaves room for the slowest case, which
    // needs 120.
    for (int i = 0; i < 200 && frame == 0; ++i) fresh.Step();
    EXPECT_EQ(frame, c.resumeFrame) << c.name;
    // A wait that never ends leaves phase at Idle, so there is nothing to compare.
    if (c.resumeFrame) {
      EXPECT_EQ(phase, c.phase) << c.name;
    }
  }
}

TEST_F(RoutineTest, SecondsCountsFromTheFrameItWasWaitedIn) {
  // Waited during frame 10's Update (time 10/60): resumes in frame 40, not 30.
  driver.Step(9);
  struct Starter : Component {
    void Update() override {
      if (Time::frameCount() == 10) StartCoroutine(Mark("s", [] { return Seconds(0.5f); }));
    }
  };
  object->AddComponent<Starter>();
  driver.Step(40);
  EXPECT_EQ(trace.back(), "s:40");
}

// Has no end of its own: the Guard dies only when something destroys the coroutine frame, which
// makes Guard::alive the proof of a real stop.
Routine Forever(int* ticks) {
  Guard g;
  for (;;) {
    co_await NextFrame();
    ++*ticks;
  }
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectOrWhenAsked) {
  int ticks = 0;
  struct Case {
    const char* name;
    std::function<void(Host*, const RoutineHandle&)> stop;
    // Two frames run before the stop, hence 2. Object::Destroy takes effect only at the end of the
    // next frame, so the routine gets one more tick there.
    int ticksAfter = 2;
  };
  const Case cases[] = {
      {"deactivate", [](Host* h, const RoutineHandle&) { h->gameObject()->SetActive(false); }},
      {"deactivate parent",
       [](Host* h, const RoutineHandle&) { h->transform().parent()->gameObject()->SetActive(false); }},
      {"destroy object", [](Host* h, const RoutineHandle&) { Object::Destroy(h->gameObject()); }, 3},  // end of frame
      {"destroy component", [](Host* h, const RoutineHandle&) { Object::DestroyImmediate(h); }},
      {"StopCoroutine", [](Host* h, const RoutineHandle& r) { h->StopCoroutine(r); }},
      {"StopAllCoroutines", [](Host* h, const RoutineHandle&) { h->StopAllCoroutines(); }},
      {"its handle", [](Host*, const RoutineHandle& r) { r.Stop(); }},
  };
  for (const Case& c : cases) {
    // A new parent and child for each case, as some cases destroy or deactivate them; the
    // fixture's own host must stay usable for the checks after the loop.
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("go", &parent->transform());
    Host* h = go->AddComponent<Host>();
    // Tells below whether the object survived; after the "destroy object" case go is dangling and
    // must not be touched.
    const Ref<GameObject> goRef(go);
    ticks = 0;
    RoutineHandle r = h->StartCoroutine(Forever(&ticks));
    driver.Step(2);
    ASSERT_EQ(ticks, 2) << c.name;
    c.stop(h, r);
    // A routine that was still running would reach 5 ticks here.
    driver.Step(3);
    EXPECT_EQ(ticks, c.ticksAfter) << c.name;
    EXPECT_FALSE(r.IsRunning()) << c.name;
    EXPECT_EQ(Guard::alive, 0) << c.name << ": the coroutine frame is destroyed";
    if (goRef) {
      go->SetActive(true);
      parent->SetActive(true);
      driver.Step(2);
      EXPECT_EQ(ticks, c.ticksAfter) << c.name << ": reactivation does not bring it back";
    }
  }
  // Disabling the component alone keeps it going.
  ticks = 0;
  host->StartCoroutine(Forever(&ticks));
  host->SetEnabled(false);
  driver.Step(2);
  EXPECT_EQ(ticks, 2);

  // An inactive object starts nothing.
  object->SetActive(false);
  // Not even the part before the first wait runs: the trace has no "x:begin", and the returned
  // handle is already stopped.
  EXPECT_FALSE(host->StartCoroutine(Mark("x", NextFrame)).IsRunning());
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(driver.HasLog("inactive"));
}

// Gets a pointer to the handle because the handle is assigned only after StartCoroutine returns.
// It may be read only after the first wait, when that assignment is done.
Routine StopsItself(const RoutineHandle* self, bool* runningAfterStop) {
  Guard g;
  co_await NextFrame();
  // Marks the routine as stopped at once, but the running body can't be cut off in mid-statement;
  // it goes on to its next co_await and ends there.
  self->Stop();
  *runningAfterStop = self->IsRunning();
  trace.push_back("stopped itself");
  co_await NextFrame();
  trace.push_back("never");
}

TEST_F(RoutineTest, AHandleStopsItsRoutineFromAnywhereAndReadsStoppedAtOnce) {
  RoutineHandle self;
  bool runningAfterStop = true;
  self = host->StartCoroutine(StopsItself(&self, &runningAfterStop));
  driver.Step(3);
  EXPECT_FALSE(runningAfterStop);
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(trace, std::vector<std::string>{"stopped itself"});
  EXPECT_EQ(Guard::alive, 0);

  // Another component cannot stop it with StopCoroutine: it says so, and the routine goes on.
  int ticks = 0;
  RoutineHandle r = host->StartCoroutine(Forever(&ticks));
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  // A routine belongs to the component that started it. StopCoroutine on another one only logs,
  // whereas the handle works from anywhere.
  other->StopCoroutine(r);
  EXPECT_TRUE(driver.HasLog("StopCoroutine on 'other'"));
  driver.Step(2);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(r.IsRunning());
  r.Stop();
  EXPECT_FALSE(r.IsRunning());
  // No Step in between: stopping a suspended routine destroys its frame right away.
  EXPECT_EQ(Guard::alive, 0);
}

TEST_F(RoutineTest, AStartedLambdaLivesAsLongAsItsRoutine) {
  // Its use count shows how many closures still hold a copy.
  auto token = std::make_shared<int>(0);
  std::vector<std::string> seen;
  {
    // The closure's copies outlive this block, the caller's statement and its locals.
    const std::string label(64, 'x');  // longer than a small string: lives on the heap
    // The body reads its captures through the closure object, not from the coroutine frame, so
    // StartCoroutine has to keep that object alive until the routine ends. seen is captured by
    // reference and must outlive the routine, which is why it is declared outside the block.
    RoutineHandle r = host->StartCoroutine([label, token, &seen]() -> Routine {
      for (int i = 0; i < 2; ++i) {
        co_await NextFrame();
        seen.push_back(label + std::to_string(*token));
      }
    });
    EXPECT_TRUE(r.IsRunning());
  }
  EXPECT_EQ(token.use_count(), 2) << "the routine keeps the closure";
  driver.Step(3);
  EXPECT_EQ(seen, (std::vector<std::string>{std::string(64, 'x') + "0", std::string(64, 'x') + "0"}));
  EXPECT_EQ(token.use_count(), 1) << "the closure goes with the routine";

  RoutineHandle stopped = host->StartCoroutine([token]() -> Routine { co_await Seconds(10); });
  // Stopping also releases the closure without waiting for a frame.
  stopped.Stop();
  EXPECT_EQ(token.use_count(), 1);
}

// The object dies while this body is running, so its coroutine frame can be freed only at the next
// wait. After the destroy call the body no longer uses h.
Routine DestroysItself(Host* h) {
  co_await NextFrame();
  trace.push_back("destroying");
  Object::DestroyImmediate(h->gameObject());
  trace.push_back("still running to the next wait");
  co_await NextFrame();
  trace.push_back("never");
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
  host->StartCoroutine(DestroysItself(host));
  driver.Step(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"destroying", "still running to the next wait"}));
}

// A coroutine in either case; with wait false it simply runs to its end without suspending.
Routine Child(std::string name, bool wait) {
  Guard g;
  trace.push_back(name + ":in");
  if (wait) co_await NextFrame();
  trace.push_back(name + ":out@" + std::to_string(Time::frameCount()));
}

// Awaiting a Routine starts it at once and continues here when it ends. The second child never
// waits, so it costs no extra frame.
Routine Parent(bool childWaits) {
  trace.push_back("parent:in");
  co_await Child("child", childWaits);
  trace.push_back("parent:after@" + std::to_string(Time::frameCount()));
  co_await Child("second", false);
  trace.push_back("parent:out");
}

TEST_F(RoutineTest, ChildRoutinesRunAtOnceAndResumeTheirParentWhenTheyEnd) {
  host->StartCoroutine(Parent(false));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent:in", "child:in", "child:out@0", "parent:after@0", "second:in",
                                             "second:out@0", "parent:out"}))
      << "children that never wait finish inside StartCoroutine";
  trace.clear();
  host->StartCoroutine(Parent(true));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent:in", "child:in"}));
  // A single frame resumes the innermost child, then the parent, and runs on to the end, since
  // nothing after that waits.
  driver.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"parent:in", "child:in", "child:out@1", "parent:after@1", "second:in",
                                             "second:out@1", "parent:out"}));
  EXPECT_EQ(Guard::alive, 0);

  // Stopping the parent ends the waiting child too, frames and all.
  RoutineHandle r = host->StartCoroutine(Parent(true));
  // Parent has no Guard, so the 1 is the suspended child.
  EXPECT_EQ(Guard::alive, 1);
  host->StopCoroutine(r);
  EXPECT_EQ(Guard::alive, 0);
}

// Names each frame destroyed, in order.
struct Named {
  explicit Named(std::string n) : name(std::move(n)) {}
  ~Named() { trace.push_back("~" + name); }
  Named(const Named&) = delete;
  Named& operator=(const Named&) = delete;
  std::string name;
};

Routine Level(int depth, bool lastEnds) {
  Named n("level" + std::to_string(depth));
  if (depth < 3) {
    co_await Level(depth + 1, lastEnds);
    trace.push_back("back in level" + std::to_string(depth));
  } else if (lastEnds) {
    co_await NextFrame();
    co_return;
  }
  for (;;) co_await NextFrame();
}

TEST_F(RoutineTest, AStoppedChainOfChildrenIsDestroyedInnermostFirstAndOnce) {
  // Three children deep, stopped while the innermost waits.
  RoutineHandle r = host->StartCoroutine(Level(0, false));
  driver.Step(2);
  trace.clear();
  host->StopCoroutine(r);
  EXPECT_EQ(trace, (std::vector<std::string>{"~level3", "~level2", "~level1", "~level0"}));
  // The innermost ends by itself first: its parent waits on, and the stop takes the three left.
  trace.clear();
  r = host->StartCoroutine(Level(0, true));
  driver.Step(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"~level3", "back in level2"}));
  trace.clear();
  object->SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"~level2", "~level1", "~level0"}));
  EXPECT_FALSE(r.IsRunning());
}

TEST_F(RoutineTest, ManyRoutinesEndingOnDifferentFramesEachResumeOnTheirOwn) {
  // Forty routines of mixed waits end one after another, so the ended ones are dropped from the
  // frame's list between passes while the others go on waiting: each must still wake on the frames
  // its own waits give, and the ones started on the way from inside a routine too.
  std::vector<std::vector<int>> woke(50);
  auto run = [&woke](int id, int kind, int rounds) -> Routine {
    for (int r = 0; r < rounds; ++r) {
      const int from = Time::frameCount();
      if (kind == 0) co_await NextFrame();
      if (kind == 1) co_await Seconds(0.5f);  // 30 frames
      if (kind == 2) co_await Until([from] { return Time::frameCount() >= from + 3; });
      woke[id].push_back(Time::frameCount());
    }
  };
  auto expected = [](int start, int kind, int rounds) {
    std::vector<int> frames;
    const int step = kind == 0 ? 1 : kind == 1 ? 30 : 3;
    for (int r = 1; r <= rounds; ++r) frames.push_back(start + r * step);
    return frames;
  };
  for (int id = 0; id < 40; ++id) host->StartCoroutine(run(id, id % 3, 1 + id % 7));
  // Started from a routine in frame 5, after some of the first ones have ended.
  host->StartCoroutine([this, &run]() -> Routine {
    while (Time::frameCount() < 5) co_await NextFrame();
    for (int id = 40; id < 50; ++id) host->StartCoroutine(run(id, id % 3, 2 + id % 4));
  });
  driver.Step(240);
  for (int id = 0; id < 40; ++id) EXPECT_EQ(woke[id], expected(0, id % 3, 1 + id % 7)) << id;
  for (int id = 40; id < 50; ++id) EXPECT_EQ(woke[id], expected(5, id % 3, 2 + id % 4)) << id;
  EXPECT_EQ(detail::Routines::Count(), 0u);
}

// Records the frame in which the wait ended, and does so for a finished or a killed tween alike.
Routine AwaitTween(TweenPtr tween) {
  co_await tween;
  trace.push_back("tween:" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, WaitingOnATweenEndsWhenItCompletesOrIsKilled) {
  float value = 0;
  // Makes a tween of value to 1 that lasts 0.1 s, about six frames.
  auto make = [&value, this] {
    return DOTo(
        *host, [&value] { return value; }, [&value](float v) { value = v; }, 1.f, 0.1f);
  };
  TweenPtr completes = make();
  host->StartCoroutine(AwaitTween(completes));
  driver.Step(10);  // 0.1 s: done in the tween step of frame 7 (started in frame 1)
  ASSERT_TRUE(completes->IsComplete());
  ASSERT_EQ(trace.size(), 1u);
  // Skips the six characters of "tween:" to read the frame number. The bounds leave a few frames
  // of slack around the tween's end.
  const int resumed = std::stoi(trace[0].substr(6));
  EXPECT_GT(resumed, 0);
  EXPECT_LE(resumed, 9);

  trace.clear();
  // Endless loops, so only Kill can end this wait.
  TweenPtr killed = make()->SetLoops(-1);
  host->StartCoroutine(AwaitTween(killed));
  driver.Step(3);
  EXPECT_TRUE(trace.empty());
  killed->Kill();
  driver.Step();
  // Ten frames went by in the first part and three here; the routine wakes in the first frame
  // after the kill, number 14.
  EXPECT_EQ(trace, std::vector<std::string>{"tween:14"});

  trace.clear();
  host->StartCoroutine(AwaitTween(completes));  // already finished: no wait
  // A null tween counts as finished. Both entries are present without a Step.
  host->StartCoroutine(AwaitTween(nullptr));
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(RoutineTest, InvokeCallsLaterUnlessCancelled) {
  int called = 0;
  // 0.25 s is 15 frames: nothing after 14, called in the next one. The second call would be due at
  // frame 30, within the 45 run here, so only the cancel keeps 100 from being added.
  host->Invoke([&called] { ++called; }, 0.25f);
  RoutineHandle cancelled = host->Invoke([&called] { called += 100; }, 0.5f);
  int ticks = 0;
  host->StartCoroutine(Forever(&ticks));
  driver.Step(14);
  EXPECT_EQ(called, 0);
  driver.Step();
  EXPECT_EQ(called, 1);
  host->CancelInvoke();
  EXPECT_FALSE(cancelled.IsRunning());
  driver.Step(30);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(ticks, 45) << "CancelInvoke leaves other routines alone";
}

Routine Throws() {
  Guard g;
  co_await NextFrame();
  // Thrown after a wait, so it escapes during a driver step and not inside StartCoroutine.
  throw std::runtime_error("boom");
}

// The exception of the child ends this routine as well: the line after co_await must not run.
Routine ParentOfThrower() {
  co_await Throws();
  trace.push_back("parent went on");
}

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedAndStopsTheRoutine) {
  RoutineHandle r = host->StartCoroutine(ParentOfThrower());
  driver.Step(2);
  EXPECT_TRUE(driver.HasLog("boom"));
  EXPECT_FALSE(r.IsRunning());
  EXPECT_TRUE(trace.empty());
  // A throw unwinds the locals of the child too, so its Guard is gone.
  EXPECT_EQ(Guard::alive, 0);
}

}  // namespace
