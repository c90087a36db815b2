#pragma once
// FramePacer: when the next fixed-step frame may start on the wall clock.
//
// The game steps exactly one fixed 1/60 s frame per loop pass; the pacer only says how long to
// wait before the pass. Frames are due one step apart. A pass that starts late (a slow frame)
// starts at once, and the schedule restarts from it: the game never runs extra frames to catch up,
// so a slow machine runs the game slower instead of skipping.

namespace host::sdl {

class FramePacer {
 public:
  explicit FramePacer(double step = 1.0 / 60.0) : step_(step) {}

  // Seconds to wait, at wall time `now`, before the next frame starts (0 when it is due).
  double WaitBefore(double now) const;
  // The frame starts at `now`: the next one is due a step later.
  void FrameStarted(double now);

  // Wall time the next frame is due at; negative before the first frame (due at once).
  double due() const { return due_; }
  double step() const { return step_; }

 private:
  double step_;
  double due_ = -1;  // no frame yet: the first is due at once
};

}  // namespace host::sdl
