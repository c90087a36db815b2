#pragma once
// Frame: one fixed step of the game, 1/60 s of unscaled time, in this order:
//
//   1  Notices     main-thread queue drained, then application notices (Application.h)
//   2  Input       the input hook (pointer and key events, installed by host::Input), then the
//                  notices it raised (the back key), so they are heard in the same frame
//   3  Fixed       FixedUpdate passes that are due (0.02 s each, from an accumulator of scaled
//                  time), each followed by the routines waiting for a fixed update
//   4  Start       Start of components that became active in an earlier frame, in activation order
//   5  Update      Update of every started, enabled, active component, in creation order
//   6  Routines    routines whose wait is over, in start order
//   7  Tweens      TweenEngine::Update(deltaTime, unscaledDeltaTime), unrounded
//   8  LateUpdate  as Update
//   9  Render      the render hook (window build only)
//  10  EndOfFrame  routines waiting for the end of the frame; deferred destructions that are due;
//                  a pending scene load; then the memory of destroyed objects is freed
//
// The clock (Time.h) advances at the start of Step. Components created during a frame get Start
// in step 4 of the next frame, Update from then on.

#include <functional>

namespace host {
namespace testing {
class Driver;
}

class Frame {
 public:
  enum class Phase { Idle, Notices, Input, Fixed, Start, Update, Routines, Tweens, LateUpdate, Render, EndOfFrame };

  // Runs one frame.
  static void Step();
  // The phase running now (Idle between frames).
  static Phase phase();

  static void SetInputHook(std::function<void()> hook);
  static void SetRenderHook(std::function<void()> hook);

 private:
  friend class testing::Driver;
  // Forgets the fixed-step accumulator and the hooks.
  static void Reset();
};

}  // namespace host
