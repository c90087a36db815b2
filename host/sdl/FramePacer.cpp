#include "host/sdl/FramePacer.h"

namespace host::sdl {

double FramePacer::WaitBefore(double now) const {
  if (due_ < 0 || now >= due_) return 0;
  return due_ - now;
}

void FramePacer::FrameStarted(double now) {
  // On time (or early, by a sleep's rounding), keep the even spacing; late, restart from now.
  if (due_ < 0 || now > due_ + step_ * 0.5) {
    due_ = now + step_;
  } else {
    due_ += step_;
  }
}

}  // namespace host::sdl
