// Every ease against Penner's closed forms (written in his original shape, with b = 0, c = 1, d = 1),
// at sample points across 0..1 and on both sides of the in-out halves.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "host/core/Ease.h"

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Sets how far the back eases swing past their ends; with this value OutBack peaks at about 1.1.
constexpr double kS = 1.70158;

// Four parabolas of equal steepness. The first reaches 7.5625 / 2.75² = 1 at t = 1/d. The others
// dip to .75, .9375 and .984375 at their middles and are back at 1 at each seam: at t = 2/d the
// second gives 7.5625 * (0.5/2.75)² + .75 = 1.
double BounceOut(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + .75;
  if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + .9375;
  return n * (t - 2.625 / d) * (t - 2.625 / d) + .984375;
}

// The ends are returned as they are because the formula misses 0: with p = 0.3 it would give about
// -0.0005 at t = 0. The shift s is a quarter period, which puts the sine at -1 when t is 1, so the
// curve arrives at 1.
double ElasticIn(double t, double p) {
  if (t == 0 || t == 1) return t;
  const double s = p / 4;
  t -= 1;
  return -(std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}

// Mirror of ElasticIn: here the formula is right at t = 0 but gives about 1.0005 at t = 1, hence
// the early return.
double ElasticOut(double t, double p) {
  if (t == 0 || t == 1) return t;
  const double s = p / 4;
  return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

// One ease with its expected curve; the name is there for the failure trace.
struct Form {
  Ease ease;
  const char* name;
  std::function<double(double)> f;
};

// Each entry names its own ease, so the order is free, but each ease needs exactly one entry for
// the size check in the first test to hold.
const Form kForms[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InSine, "InSine", [](double t) { return -std::cos(t * kPi / 2) + 1; }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return -0.5 * (std::cos(kPi * t) - 1); }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return -t * (t - 2); }},
    {Ease::InOutQuad, "InOutQuad",
     [](double t) {
       // Doubling t gives each half its own unit range. For t = 0.75: 1.5 falls in the second
       // half, becomes 0.5, and yields -0.5 * (0.5 * -1.5 - 1) = 0.875.
       t *= 2;
       if (t < 1) return 0.5 * t * t;
       t -= 1;
       return -0.5 * (t * (t - 2) - 1);
     }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) {
       t *= 2;
       if (t < 1) return 0.5 * t * t * t;
       // Shifts the second half to -1..0, so that the cube ends flat at 1. For t = 0.75: -0.5
       // cubed is -0.125, and 0.5 * 1.875 = 0.9375.
       t -= 2;
       return 0.5 * (t * t * t + 2);
     }},
    {Ease::InQuart, "InQuart", [](double t) { return t * t * t * t; }},
    {Ease::OutQuart, "OutQuart", [](double t) { return -(std::pow(t - 1, 4) - 1); }},
    {Ease::InOutQuart, "InOutQuart",
     [](double t) {
       t *= 2;
       if (t < 1) return 0.5 * std::pow(t, 4);
       return -0.5 * (std::pow(t - 2, 4) - 2);
     }},
    {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, "OutQuint", [](double t) { return std::pow(t - 1, 5) + 1; }},
    {Ease::InOutQuint, "InOutQuint",
     [](double t) {
       t *= 2;
       if (t < 1) return 0.5 * std::pow(t, 5);
       return 0.5 * (std::pow(t - 2, 5) + 2);
     }},
    {Ease::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
    {Ease::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : -std::pow(2, -10 * t) + 1; }},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) {
       // Powers of two never reach 0; without this line t = 0 would give 0.5 * 2^-10, about
       // 0.0005.
       if (t == 0 || t == 1) return t;
       t *= 2;
       if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
       return 0.5 * (-std::pow(2, -10 * (t - 1)) + 2);
     }},
    {Ease::InCirc, "InCirc", [](double t) { return -(std::sqrt(1 - t * t) - 1); }},
    {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double t) {
       t *= 2;
       if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
       t -= 2;
       return 0.5 * (std::sqrt(1 - t * t) + 1);
     }},
    {Ease::InBack, "InBack", [](double t) { return t * t * ((kS + 1) * t - kS); }},
    {Ease::OutBack, "OutBack",
     [](double t) {
       t -= 1;
       return t * t * ((kS + 1) * t + kS) + 1;
     }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
       // Each half is scaled by 0.5, which halves its overshoot too; the larger s, about 2.595,
       // makes up for that.
       const double s = kS * 1.525;
       t *= 2;
       if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
       t -= 2;
       return 0.5 * (t * t * ((s + 1) * t + s) + 2);
     }},
    {Ease::InElastic, "InElastic", [](double t) { return ElasticIn(t, 0.3); }},
    {Ease::OutElastic, "OutElastic", [](double t) { return ElasticOut(t, 0.3); }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
       if (t == 0 || t == 1) return t;
       const double p = 0.45, s = p / 4;
       // Maps 0..1 to -1..1 with the join at 0, where both branches give 0.5.
       t = 2 * t - 1;
       if (t < 0) return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p);
       return 0.5 * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
     }},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - BounceOut(1 - t); }},
    {Ease::OutBounce, "OutBounce", [](double t) { return BounceOut(t); }},
    {Ease::InOutBounce, "InOutBounce",
     [](double t) { return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) * 0.5 : BounceOut(2 * t - 1) * 0.5 + 0.5; }},
};

TEST(EaseTest, EachEaseMatchesItsClosedForm) {
  // 1/2.75 and 2/2.75 are seams of the bounce; 0.49, 0.5 and 0.51 straddle the join of the in-out
  // eases.
  const double samples[] = {0, 0.05, 0.1, 0.25, 1 / 2.75, 0.4, 0.49, 0.5, 0.51, 0.6, 2 / 2.75, 0.75, 0.9, 0.97, 1};
  for (const auto& form : kForms) {
    SCOPED_TRACE(form.name);
    // Both sides get t rounded to float, so the tolerance covers only the evaluation and not the
    // rounding of the sample.
    for (double t : samples)
      EXPECT_NEAR(EvaluateEase(form.ease, static_cast<float>(t)), form.f(static_cast<float>(t)), 2e-5) << "t=" << t;
  }
  // Catches an ease without a form. It relies on InOutBounce being the last enumerator and on the
  // values running from 0 without gaps.
  EXPECT_EQ(std::size(kForms), static_cast<size_t>(Ease::InOutBounce) + 1);
}

TEST(EaseTest, KnownValuesAndClamping) {
  // OutBack overshoots by about 10 %, OutElastic a quarter at t = 0.1, bounce touches 1 at its seams.
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.58f), 1.1f, 1e-3);
  // 2^-1 * sin(30°) + 1 = 0.5 * 0.5 + 1, since (0.1 - 0.075) / 0.3 is a twelfth of a turn.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.1f), 1.25f, 1e-5);
  EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 2 / 2.75f), 1.f, 1e-5);
  for (const auto& form : kForms) {
    SCOPED_TRACE(form.name);
    // Clamping has to come before the formula: unclamped, InQuad would return 0.25 for -0.5, and
    // InCirc would take the root of a negative number for 1.5.
    EXPECT_FLOAT_EQ(EvaluateEase(form.ease, -0.5f), 0);
    EXPECT_FLOAT_EQ(EvaluateEase(form.ease, 1.5f), 1);
  }
}

}  // namespace
}  // namespace host
