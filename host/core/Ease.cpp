/*
 * Maps a clamped time to progress through one switch over the curve. The power families share
 * InPow, OutPow and InOutPow, and the three bounce curves are reflections or halves of OutBounce;
 * the others are written out in their own case. Results depend on the arguments alone, so calls
 * share no state and need no order.
 */
#include "host/core/Ease.h"

#include <cmath>

namespace host {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kOvershoot = 1.70158f;

// Four parabolas of equal steepness. n equals d * d, so the first arc reaches exactly 1 at t =
// 1/d; each later arc is shifted to its own centre and lifted so that it meets its neighbour at 1.
// For t = 0.5 the second arc applies: t becomes about -0.0455, giving 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In, out and in-out of a power curve t^n.
float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
// The factor 2^(n-1) makes the halves meet at 0.5: for n = 3 and t = 0.5, 4 * 0.125 = 0.5 and 1 -
// 1/2 = 0.5.
float InOutPow(float t, int n) {
  return t < 0.5f ? std::pow(2.f, static_cast<float>(n - 1)) * InPow(t, n)
                  : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  // The clamp also keeps the square roots of the circular curves off negative arguments. NaN fails
  // both comparisons and passes through.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is returned
    // exactly.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack: return (kOvershoot + 1) * t * t * t - kOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float s = kOvershoot * 1.525f;
      const float u = 2 * t;
      // At u = 1 the s terms cancel in both halves, leaving 0.5 whatever the overshoot.
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      const float v = u - 2;
      return (v * v * ((s + 1) * v + s) + 2) / 2;
    }
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      // Both halves share this sine. At t = 0.5 it is -1, so each half gives 0.5 and the curve has
      // no jump.
      const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * s) / 2 : std::pow(2.f, -20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumerators, which is then treated as linear.
  return t;
}

}  // namespace host
