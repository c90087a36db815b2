#pragma once
// Ease: the easing curves of the tween engine (Robert Penner's set).
//
// Each curve maps a normalised time t in 0..1 to a progress value that is 0 at t = 0 and 1 at t = 1;
// back and elastic curves leave 0..1 on the way. Back uses the overshoot 1.70158; elastic uses
// amplitude 1 with period 0.3 (0.45 for in-out). A tween that names no ease uses OutQuad; a sequence
// uses Linear so the times of its items stay where they were put.

namespace host {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Progress of `ease` at normalised time t (clamped to 0..1).
float EvaluateEase(Ease ease, float t);

}  // namespace host
