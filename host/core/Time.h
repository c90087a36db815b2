#pragma once
// Time: the frame clock, and WallClock, the injectable calendar clock.
//
// A frame is a fixed step of 1/60 s of unscaled time (Frame.h). Frame::Step advances the clock at
// its start, so during frame n `frameCount()` is n and `unscaledTime()` is n/60; before the first
// frame both are 0. `time()` grows by `deltaTime()` each frame, so a time scale of 0 freezes it (and
// with it scaled waits and tweens) while frames go on. All values stay the same for the whole frame
// except `deltaTime()`, which follows a time scale set mid-frame and reads `fixedDeltaTime()` inside
// FixedUpdate. Headless, real time is frame time: `realtimeSinceStartup()` equals `unscaledTime()`.

#include <chrono>

namespace host {

class Frame;
namespace testing {
class Driver;
}

namespace detail {
struct FrameClock {
  int frameCount = 0;
  double time = 0;
  double unscaledTime = 0;
  float timeScale = 1;
  bool inFixed = false;
};
}  // namespace detail

class Time {
 public:
  static constexpr float kFrameStep = 1.f / 60.f;
  // Two times closer than this are the same moment. Waits, tweens and deferred destruction all
  // compare with it, so sums of frame steps that should land on an end never fall just short of it
  // and a wait and a tween of the same length end in the same frame.
  static constexpr double kTimeSlack = 1e-6;

  // 1/60 x timeScale (fixedDeltaTime inside FixedUpdate).
  static float deltaTime() { return clock_.inFixed ? fixedDeltaTime() : kFrameStep * clock_.timeScale; }
  // The same, unrounded: what the clock and the tween engine advance by.
  static double deltaTimeAsDouble() { return clock_.inFixed ? 0.02 : clock_.timeScale / 60.0; }
  static float unscaledDeltaTime() { return kFrameStep; }
  // Scaled seconds since start-up.
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble() { return clock_.time; }
  static float unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
  static double unscaledTimeAsDouble() { return clock_.unscaledTime; }
  static float realtimeSinceStartup() { return unscaledTime(); }
  static int frameCount() { return clock_.frameCount; }

  static float timeScale() { return clock_.timeScale; }
  // Negative scales are taken as 0.
  static void SetTimeScale(float scale);
  static float fixedDeltaTime() { return 0.02f; }
  // True while the frame runs FixedUpdate hooks.
  static bool inFixedTimeStep() { return clock_.inFixed; }

 private:
  using Clock = detail::FrameClock;
  // Read inline: game code asks for the time and the step thousands of times a frame.
  static inline Clock clock_;

  friend class Frame;
  friend class testing::Driver;
  // One frame's advance, and the FixedUpdate bracket.
  static void AdvanceFrame();
  static void SetInFixedTimeStep(bool inFixed);
  // Back to frame 0, time 0, time scale 1.
  static void Reset();
};

// The calendar clock. By default the system clock; once Set (the Driver does), it starts at the
// given instant and moves on with the frames' unscaled time.
class WallClock {
 public:
  static std::chrono::system_clock::time_point UtcNow();
  // UTC now shifted by the local offset (a plain time point holding local wall time).
  static std::chrono::system_clock::time_point LocalNow();
  static int localOffsetMinutes();

  static void Set(std::chrono::system_clock::time_point utcNow, int localOffsetMinutes = 0);
  static void UseSystemClock();
};

}  // namespace host
