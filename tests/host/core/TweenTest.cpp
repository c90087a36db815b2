// The tween engine: timing, options, loops, control and sequences, driven straight through
// TweenEngine::Update with steps that are exact in binary (0.25 s) unless a case needs frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Routine.h"
#include "host/core/Sequence.h"
#include "host/core/Time.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/testing/Driver.h"

namespace host {
namespace {

// The engine's state is static, so it is reset on both sides of a test to keep tweens from leaking
// into the next one. Tests share the owner, a log of callback names and the Linear helper, and
// move time only through Step or Update.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenEngine::Reset(); }
  void TearDown() override { TweenEngine::Reset(); }

  // A negative `unscaled` means the same step for both clocks. Passing both, as in Step(2, 0,
  // 0.25f), stops scaled time while unscaled time goes on.
  static void Step(int frames, float dt = 0.25f, float unscaled = -1) {
    for (int i = 0; i < frames; ++i) TweenEngine::Update(dt, unscaled < 0 ? dt : unscaled);
  }

  // A float tween of `value` from its current value to `to`, linear unless told otherwise.
  TweenPtr Linear(float& value, float to, float duration) {
    // Both lambdas hold `value` by reference, so the variable must live as long as updates can
    // reach the tween.
    return DOTo(
               owner, [&value] { return value; }, [&value](float v) { value = v; }, to, duration)
        ->SetEase(Ease::Linear);
  }

  // Outlives every tween of a test (the engine is reset before it goes).
  Component owner;

  std::vector<std::string> log;
  // The text is copied into the callback, which adds it to the log only when it runs, so the log
  // shows the order of calls.
  auto Note(std::string text) {
    return [this, text] { log.push_back(text); };
  }
};

TEST_F(TweenTest, PlaysFromTheValueReadAtStartWithCallbacksInOrder) {
  float x = 0;
  auto t = Linear(x, 10, 1)
               ->SetDelay(0.5f)
               ->OnStart(Note("start"))
               ->OnUpdate(Note("update"))
               ->OnStepComplete(Note("step"))
               ->OnComplete(Note("complete"));
  x = 2;  // moved before the tween starts: the start is read after the delay
  Step(1);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(t->IsActive());
  // Now at 0.75 s, which is 0.25 s past the delay. The update at exactly 0.5 s already started the
  // tween with no time elapsed, hence two updates in the log but only a quarter of the way from 2
  // to 10.
  Step(2);
  EXPECT_FLOAT_EQ(x, 2 + 8 * 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update"}));
  Step(3);
  EXPECT_FLOAT_EQ(x, 10);
  // Three more steps reach 1.5 s, the delay plus the duration. The last one still sends its update
  // before the step and the completion.
  EXPECT_EQ(log,
            (std::vector<std::string>{"start", "update", "update", "update", "update", "update", "step", "complete"}));
  EXPECT_TRUE(t->IsComplete());
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float x = 0;
  DOTo(
      owner, [&x] { return x; }, [&x](float v) { x = v; }, 1, 1);
  Step(1);
  // OutQuad is 1 - (1 - t)^2, so a quarter of the time gives 0.4375, where a linear ease would
  // give 0.25.
  EXPECT_FLOAT_EQ(x, 1 - 0.75f * 0.75f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtFirstUpdate) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float delay;
    float expected;
    int updatesBeforeEnd;
  };
  // Without a duration all loops collapse into one update. Endless must end too, rather than loop
  // for ever inside that update. Yoyo's second leg returns to 1, and incremental adds the
  // difference 5 - 1 = 4 three times, giving 13.
  const Case cases[] = {
      {"once", 1, LoopType::Restart, 0, 5, 0},
      {"after its delay", 1, LoopType::Restart, 0.5f, 5, 1},
      {"endless", -1, LoopType::Restart, 0, 5, 0},
      {"yoyo twice ends at the start", 2, LoopType::Yoyo, 0, 1, 0},
      {"incremental three times", 3, LoopType::Incremental, 0, 1 + 3 * 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TweenEngine::Reset();
    float x = 1;
    bool done = false;
    auto t = Linear(x, 5, 0)->SetLoops(c.loops, c.type)->SetDelay(c.delay)->OnComplete([&] { done = true; });
    // Creating the tween must not finish it, even with no duration and no delay: that waits for an
    // update.
    EXPECT_FALSE(done);
    // Only the delayed case needs an update here: it reaches 0.25 s of its 0.5 s delay, and the
    // next one ends the delay and the tween together.
    Step(c.updatesBeforeEnd);
    EXPECT_FALSE(done);
    Step(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FLOAT_EQ(x, c.expected);
  }
}

TEST_F(TweenTest, KillNeitherCompletesNorCallsBack) {
  float x = 0;
  int finished = 0;
  auto t = Linear(x, 4, 1)->OnComplete(Note("complete"))->OnStepComplete(Note("step"));
  t->AddFinishListener([&] { ++finished; });
  Step(2);
  t->Kill();
  Step(4);
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(t->IsComplete());
  EXPECT_FALSE(t->IsActive());
  // Finish listeners run on any end, a kill included, unlike OnComplete and OnStepComplete.
  EXPECT_EQ(finished, 1);
  // A listener added after the end runs at once; a second kill does nothing.
  t->AddFinishListener([&] { ++finished; });
  // Kill(true) asks for completion, but the tween has already ended, so neither the callbacks nor
  // the listeners run again.
  t->Kill(true);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, KillTargetStopsOnlyThatTargetsTweensAndCanComplete) {
  // The ints are never read; their addresses serve as keys.
  int a = 0, b = 0;
  float x = 0, y = 0, z = 0;
  auto tx = Linear(x, 1, 1)->SetTarget(&a)->OnComplete(Note("x"));
  auto ty = Linear(y, 1, 1)->SetTarget(&a)->OnComplete(Note("y"));
  auto tz = Linear(z, 1, 1)->SetTarget(&b)->OnComplete(Note("z"));
  Step(1);
  EXPECT_TRUE(TweenEngine::IsTweening(&a));
  TweenEngine::KillTarget(&a);
  EXPECT_FALSE(TweenEngine::IsTweening(&a));
  EXPECT_FALSE(tx->IsActive());
  EXPECT_FALSE(ty->IsActive());
  EXPECT_TRUE(tz->IsActive());
  // With true the tween is completed on the way out: z jumps from 0.25 to 1 and its callback runs,
  // whereas x stays where the plain kill left it.
  TweenEngine::KillTarget(&b, true);
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(z, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"z"}));
}

TEST_F(TweenTest, CompleteJumpsToTheEndOnceAndEndlessLoopsEndWithTheirLoop) {
  float x = 0;
  auto once = Linear(x, 3, 1)->SetLoops(3, LoopType::Incremental)->OnComplete(Note("once"));
  once->Complete();
  once->Complete();
  // Each of the three incremental loops adds 3, and Complete goes to the end of the last one. The
  // second call changes nothing, so "once" is logged a single time.
  EXPECT_FLOAT_EQ(x, 9);
  EXPECT_EQ(log, (std::vector<std::string>{"once"}));

  float y = 0;
  auto endless = Linear(y, 1, 1)->SetLoops(-1, LoopType::Yoyo)->OnComplete(Note("endless"));
  Step(6);  // 1.5 s: half way back in the second loop
  EXPECT_FLOAT_EQ(y, 0.5f);
  // An endless tween has no last loop, so it ends with the loop it is in. Here that is the
  // backward leg, so y goes to 0 and not to 1.
  endless->Complete();
  EXPECT_FLOAT_EQ(y, 0);
  EXPECT_TRUE(endless->IsComplete());
  EXPECT_EQ(log.back(), "endless");
}

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> samples;  // after each 0.25 s step, of a 0 -> 1 linear tween of 0.5 s
  };
  // A sample on a loop boundary belongs to the next loop: restart shows 0 at 0.5 s, and only the
  // final loop keeps its end value 1. The finite cases take one sample past the end to show that
  // the value holds.
  const Case cases[] = {
      {"restart", 2, LoopType::Restart, {0.5f, 0, 0.5f, 1, 1}},
      {"yoyo", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0}},
      {"incremental", 2, LoopType::Incremental, {0.5f, 1, 1.5f, 2, 2}},
      {"endless yoyo", -1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TweenEngine::Reset();
    float x = 0;
    int steps = 0;
    auto t = Linear(x, 1, 0.5f)->SetLoops(c.loops, c.type)->OnStepComplete([&] { ++steps; });
    std::vector<float> seen;
    for (size_t i = 0; i < c.samples.size(); ++i) {
      Step(1);
      seen.push_back(x);
    }
    for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(seen[i], c.samples[i], 1e-5f) << "step " << i;
    EXPECT_EQ(t->IsActive(), c.loops < 0);
    // The endless case has seven samples, 1.75 s in all, which is three whole loops of 0.5 s and
    // half of a fourth.
    EXPECT_EQ(steps, c.loops < 0 ? 3 : 2);
  }
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  float x = 3;
  // As an offset, 2 takes the first loop from 3 to 5 and the second from 5 to 7. Taken as an
  // absolute end it would lead down from 3 to 2 and then to 1.
  Linear(x, 2, 0.5f)->SetRelative()->SetLoops(2, LoopType::Incremental);
  Step(4);
  EXPECT_FLOAT_EQ(x, 7);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  float scaled = 0, unscaled = 0;
  Linear(scaled, 1, 1);
  // SetUpdate(true) puts the tween on the unscaled clock, the second argument of
  // TweenEngine::Update.
  Linear(unscaled, 1, 1)->SetUpdate(true);
  Step(2, 0, 0.25f);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, TweensMadeInACallbackStartAtTheNextUpdate) {
  float x = 0, y = 0;
  Linear(x, 1, 0.25f)->OnComplete([&] { Linear(y, 1, 0.5f); });
  Step(1);
  EXPECT_FLOAT_EQ(x, 1);
  // The new tween gets no share of the update that made it. Its first 0.25 s come with the next
  // one, half of its duration.
  EXPECT_FLOAT_EQ(y, 0);
  Step(1);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(TweenTest, ColourAndFade) {
  Color c{0, 0, 0, 1};
  auto get = [&c] { return c; };
  auto set = [&c](Color v) { c = v; };
  DOColor(owner, get, set, Color{1, 1, 1, 1}, 1)->SetEase(Ease::Linear);
  Step(2);
  EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 1}));
  TweenEngine::Reset();
  // The colour was left at half grey with alpha 1, so two steps of the fade bring alpha to 0.5.
  DOFade(owner, get, set, 0, 1)->SetEase(Ease::Linear);
  // The fade has to read the current colour at every write and replace only alpha. Keeping a copy
  // from the start would undo this change and the one to green below.
  c.r = 0.25f;
  Step(1);
  c.g = 0.75f;  // another writer of the colour keeps its channels
  Step(1);
  EXPECT_EQ(c, (Color{0.25f, 0.75f, 0.5f, 0.5f}));
}

// Sequences.

TEST_F(TweenTest, SequencePlacesItemsOnItsTimeline) {
  float a = 0, b = 0, c = 0, d = 0;
  auto seq = Sequence::Create();
  seq->Append(Linear(a, 1, 1))                              // 0 .. 1
      ->Join(Linear(b, 1, 0.5f))                            // 0 .. 0.5
      ->AppendInterval(0.5f)                                // 1 .. 1.5
      ->Append(Linear(c, 1, 0.5f))                          // 1.5 .. 2
      ->Insert(0.25f, Linear(d, 1, 0.5f)->SetDelay(0.25f))  // 0.5 .. 1
      ->PrependInterval(0.5f);                              // everything 0.5 later
  // The items end at 2 s, and the prepended interval shifts them all by 0.5 s.
  EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
  struct Sample {
    int step;
    float a, b, c, d;
  };
  // Subtract the 0.5 s shift to check a row. Step 5 is 1.25 s, so 0.75 on the original timeline: a
  // is at 0.75, b has ended, and d, running from 0.5 to 1, is half way.
  const Sample samples[] = {
      {2, 0, 0, 0, 0}, {3, 0.25f, 0.5f, 0, 0}, {5, 0.75f, 1, 0, 0.5f}, {8, 1, 1, 0, 1}, {10, 1, 1, 1, 1},
  };
  int at = 0;
  for (const auto& s : samples) {
    // The table holds step counts from the start, so only the difference from the last sample is
    // played.
    Step(s.step - at);
    at = s.step;
    SCOPED_TRACE(s.step);
    EXPECT_FLOAT_EQ(a, s.a);
    EXPECT_FLOAT_EQ(b, s.b);
    EXPECT_FLOAT_EQ(c, s.c);
    EXPECT_FLOAT_EQ(d, s.d);
  }
  EXPECT_TRUE(seq->IsComplete());
}

TEST_F(TweenTest, SequenceCallbacksRunInTimeOrderWhenPassed) {
  auto seq = Sequence::Create();
  // Added out of order on purpose. "end" is appended when the sequence is 0.52 s long, so it
  // shares its time with "0.52" and runs after it, in the order of adding.
  seq->InsertCallback(0.52f, Note("0.52"))
      ->InsertCallback(0.5f, Note("0.5"))
      ->AppendCallback(Note("end"))
      ->InsertCallback(0.51f, Note("0.51"))
      ->InsertCallback(0, Note("0"))
      ->OnComplete(Note("complete"));
  TweenEngine::Update(0.3f, 0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"0"}));
  TweenEngine::Update(0.205f, 0.205f);  // at 0.505
  EXPECT_EQ(log, (std::vector<std::string>{"0", "0.5"}));
  // One update passes three callback times and the end. They must run by time, not by order of
  // adding, with OnComplete last.
  TweenEngine::Update(0.1f, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"0", "0.5", "0.51", "0.52", "end", "complete"}));
}

TEST_F(TweenTest, SequenceRestartLoopRewindsAndRunsCallbacksAgain) {
  float x = 0, flag = 0;
  auto seq = Sequence::Create();
  seq->Append(Linear(x, 1, 0.5f))
      ->Append(Linear(x, 2, 0.5f))
      ->Insert(0.75f, Linear(flag, 5, 0))
      ->AppendCallback(Note("cb"))
      ->SetLoops(2);
  Step(3);  // 0.75: second tween half way, from where the first ended
  EXPECT_FLOAT_EQ(x, 1.5f);
  EXPECT_FLOAT_EQ(flag, 5);
  // 1.25 s is 0.25 s into the second loop. Flag is 0 again because its instant item sits at 0.75
  // and has not been reached in this loop, while the callback at 1 s has run once.
  Step(2);  // into the second loop: rewound to the first tween's start, the instant one undone
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(flag, 0);
  EXPECT_EQ(log.size(), 1u);
  // At 2 s the second loop ends: the instant item has been applied again and the callback has run
  // a second time.
  Step(3);
  EXPECT_FLOAT_EQ(x, 2);
  EXPECT_FLOAT_EQ(flag, 5);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(seq->IsComplete());
}

TEST_F(TweenTest, SequenceYoyoPlaysBackward) {
  float x = 0;
  auto seq = Sequence::Create();
  seq->Append(Linear(x, 1, 0.5f))->Append(Linear(x, 3, 0.5f))->SetLoops(2, LoopType::Yoyo);
  // Backward play maps 1.25 s to 0.75 on the timeline, the middle of the second item, which runs
  // from 1 to 3.
  Step(5);  // 1.25: a quarter into the backward leg
  EXPECT_FLOAT_EQ(x, 2);
  // 1.75 s maps to 0.25, back inside the first item, so the items are also undone in reverse
  // order.
  Step(2);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(1);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_TRUE(seq->IsComplete());
}

TEST_F(TweenTest, KillingASequenceOrItsItemDoesNotComplete) {
  float x = 0, y = 0;
  int target = 0;
  int childFinished = 0;
  auto child = Linear(x, 1, 1)->SetTarget(&target)->OnComplete(Note("child"));
  // Tells that the item really ended, since its OnComplete must stay silent.
  child->AddFinishListener([&] { ++childFinished; });
  auto seq = Sequence::Create();
  seq->Append(child)->Join(Linear(y, 1, 1))->OnComplete(Note("seq"));
  Step(1);
  TweenEngine::KillTarget(&target);  // only the item stops; the sequence plays on
  EXPECT_EQ(childFinished, 1);
  Step(1);
  // x keeps the value it had when its item was killed, while y moves on to 0.5 with the sequence.
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  seq->Kill();
  Step(4);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(seq->IsComplete());
}

TEST_F(TweenTest, CompletingASequenceRunsItAllToTheEnd) {
  float x = 0;
  auto seq = Sequence::Create();
  seq->Append(Linear(x, 1, 1))->AppendCallback(Note("cb"))->Append(Linear(x, 5, 1))->OnComplete(Note("done"));
  Step(1);
  // Called at 0.25 s, so it has to play the rest in timeline order: the first item's end, the
  // callback, then the second item, which takes x to 5. Only after that does "done" run.
  seq->Complete();
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "done"}));
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotPlay) {
  std::vector<std::string> errors;
  auto token = Log::Subscribe([&](const LogMessage& m) {
    if (m.type == LogType::Error) errors.push_back(m.message);
  });
  float x = 0;
  auto started = Linear(x, 1, 1);
  auto seq = Sequence::Create();
  auto inner = Sequence::Create();
  // Accepted, since neither sequence has played yet. It makes the later Append to `inner` a change
  // to a sequence already under way.
  seq->Append(inner);
  // This update starts `started`, `seq` and, through it, `inner`, which sets up the first two
  // refusals.
  Step(1);
  auto late = Sequence::Create();
  late->Append(started);           // already playing
  inner->Append(Linear(x, 1, 1));  // inner already played
  auto outer = Sequence::Create();
  outer->Append(outer);  // itself
  Log::Unsubscribe(token);
  // One error for each refused Append.
  EXPECT_EQ(errors.size(), 3u);
  // A refused tween is left alone and goes on playing by itself.
  EXPECT_TRUE(started->IsActive());
}

TEST_F(TweenTest, ItemTimingSetAfterAddingIsIgnoredWithAWarning) {
  std::vector<std::string> warnings;
  auto token = Log::Subscribe([&](const LogMessage& m) {
    if (m.type == LogType::Warning) warnings.push_back(m.message);
  });
  float x = 0, y = 0;
  auto item = Linear(x, 1, 1);
  auto seq = Sequence::Create();
  seq->Append(item)->Append(Linear(y, 1, 1));
  // The item's place and length were fixed when it was added, with y's tween right behind it. A
  // later delay or loop count would run into that tween, so both calls warn and keep the old
  // values of 0 and 1.
  item->SetDelay(0.5f);
  item->SetLoops(3);
  item->SetEase(Ease::InQuad);  // an ease still applies
  Log::Unsubscribe(token);
  EXPECT_EQ(warnings.size(), 2u);
  EXPECT_FLOAT_EQ(seq->Duration(), 2);
  EXPECT_FLOAT_EQ(item->Delay(), 0);
  EXPECT_EQ(item->Loops(), 1);
  // Half way with InQuad gives 0.5 * 0.5 = 0.25, which shows that the late ease took effect.
  Step(2);
  EXPECT_FLOAT_EQ(x, 0.25f);
  // x ends at 1 s, just as y's tween begins, so y is still 0.
  Step(2);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 0);
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// Frame timing: a tween, a sequence item or a sequence callback of t seconds ends in the same frame
// as a wait of t seconds started with it, whether both start between frames or inside one.

struct TimingCase {
  const char* name;
  // The whole length is delay + duration * loops, and that is the time the matching wait is given.
  float duration, delay;
  int loops;
  bool startInUpdate;  // made in frame 10's Update instead of before the first frame
};

// The frame in which `co_await Seconds(seconds)` resumes, started like the tween.
int WaitFrame(float seconds, bool startInUpdate);

class Clock : public Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    // Frame 10 comes once in a run, so the callback starts its work a single time, from inside a
    // frame.
    if (onUpdate && Time::frameCount() == 10) onUpdate();
  }
};

// Writes through the pointer when it resumes, so the caller's `frame` must still exist then.
Routine MarkAfter(float seconds, int* frame) {
  co_await Seconds(seconds);
  *frame = Time::frameCount();
}

int WaitFrame(float seconds, bool startInUpdate) {
  testing::Driver driver;
  auto* clock = GameObject::Create("clock")->AddComponent<Clock>();
  int frame = 0;
  auto start = [&] { clock->StartCoroutine(MarkAfter(seconds, &frame)); };
  if (startInUpdate)
    clock->onUpdate = start;
  else
    start();
  // Zero means "not resumed yet", so the loop stops at the first frame recorded. The cap of 600
  // frames, 10 s at 60 a second, ends a wait that never resumes, and 0 is returned.
  for (int i = 0; i < 600 && frame == 0; ++i) driver.Step();
  return frame;
}

// Runs `make` as the case says and gives the frame in which `done` was first set.
int DoneFrame(bool startInUpdate, const std::function<void(Component&, int&)>& make) {
  // Every measurement gets a new driver, so its frame numbers compare directly with those from
  // WaitFrame.
  testing::Driver driver;
  auto* clock = GameObject::Create("clock")->AddComponent<Clock>();
  int frame = 0;
  // The clock is handed over as the owner, so the tweens belong to a component that lives through
  // the whole run.
  auto start = [&] { make(*clock, frame); };
  if (startInUpdate)
    clock->onUpdate = start;
  else
    start();
  for (int i = 0; i < 600 && frame == 0; ++i) driver.Step();
  return frame;
}

TEST(TweenTimingTest, TweensEndInTheFrameOfAWaitOfTheSameLength) {
  const TimingCase cases[] = {
      {"0 s", 0, 0, 1, false},
      {"0.25 s", 0.25f, 0, 1, false},
      {"0.5 s", 0.5f, 0, 1, false},
      {"0.75 s", 0.75f, 0, 1, false},
      {"1 s", 1, 0, 1, false},
      {"1.5 s", 1.5f, 0, 1, false},
      {"2 s", 2, 0, 1, false},
      {"3 s", 3, 0, 1, false},
      {"5 s", 5, 0, 1, false},
      {"0.1 s", 0.1f, 0, 1, false},
      {"1 s after 0.5 s", 1, 0.5f, 1, false},
      {"0.75 s after 0.25 s", 0.75f, 0.25f, 1, false},
      {"0.5 s three times", 0.5f, 0, 3, false},
      {"0.1 s seven times after 0.3 s", 0.1f, 0.3f, 7, false},
      {"1 s from an Update", 1, 0, 1, true},
      {"0.75 s after 0.5 s, twice, from an Update", 0.75f, 0.5f, 2, true},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const float total = c.delay + c.duration * static_cast<float>(c.loops);
    // The wait is measured, not computed, and serves as the yardstick for the three forms below.
    const int expected = WaitFrame(total, c.startInUpdate);
    if (!c.startInUpdate) {
      // At 60 frames a second 0.25 s ends in frame 15. A wait of 0 s rounds to 0 but cannot end
      // before the first frame, hence the max. Starts from an Update begin in frame 10, so this
      // formula does not fit them.
      EXPECT_EQ(expected, std::max(1, static_cast<int>(std::lround(total * 60)))) << "the wait";
    }
    float x = 0;
    const int tween = DoneFrame(c.startInUpdate, [&](Component& owner, int& frame) {
      DOTo(
          owner, [&x] { return x; }, [&x](float v) { x = v; }, 1.f, c.duration)
          ->SetDelay(c.delay)
          ->SetLoops(c.loops, LoopType::Yoyo)
          ->OnComplete([&frame] { frame = Time::frameCount(); });
    });
    EXPECT_EQ(tween, expected) << "a tween";
    const int item = DoneFrame(c.startInUpdate, [&](Component& owner, int& frame) {
      // The delay becomes an interval here, so the item's start comes from the sequence's timeline
      // and not from SetDelay.
      Sequence::Create()
          ->AppendInterval(c.delay)
          ->Append(DOTo(
                       owner, [&x] { return x; }, [&x](float v) { x = v; }, 1.f, c.duration)
                       ->SetLoops(c.loops))
          ->OnComplete([&frame] { frame = Time::frameCount(); });
    });
    EXPECT_EQ(item, expected) << "a sequence of an interval and the tween";
    const int callback = DoneFrame(c.startInUpdate, [&](Component&, int& frame) {
      // The extra second keeps the sequence going past the callback, so the frame recorded is the
      // one in which its time is passed and not the one in which the sequence ends.
      Sequence::Create()->InsertCallback(total, [&frame] { frame = Time::frameCount(); })->AppendInterval(1);
    });
    EXPECT_EQ(callback, expected) << "a sequence callback";
  }
}

}  // namespace
}  // namespace host
