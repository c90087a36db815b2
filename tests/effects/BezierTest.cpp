// Points on the curves: the quadratic's ends and middle, the cubic object matching the static
// cubic, an all-zero curve, and a moved end point recomputing the coefficients.

#include <gtest/gtest.h>

#include "effects/fx/Bezier.h"

namespace {

void Near(host::Vector3 a, host::Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(BezierTest, TheQuadraticRunsFromStartThroughItsControlToEnd) {
  const host::Vector3 s{1, 2, 3}, c{5, -4, 0}, e{-2, 8, 1};
  Near(Bezier::Bezier2(s, c, e, 0), s);
  Near(Bezier::Bezier2(s, c, e, 1), e);
  Near(Bezier::Bezier2(s, c, e, 0.5f), s * 0.25f + c * 0.5f + e * 0.25f);
  const host::Vector2 p = Bezier::Bezier2(host::Vector2{0, 0}, host::Vector2{2, 2}, host::Vector2{4, 0}, 0.5f);
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 1);
}

TEST(BezierTest, TheCurveObjectIsTheCubicThroughItsHandles) {
  Bezier curve({0, 0, 0}, {1, 2, 0}, {-1, 2, 0}, {4, 0, 0});
  for (float t : {0.f, 0.25f, 0.5f, 1.f})
    Near(curve.GetPointAtTime(t), Bezier::Bezier3({0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, t));
  // Moving the end after a first point: the next point uses the new end.
  curve.p3 = {8, 0, 0};
  Near(curve.GetPointAtTime(1), {8, 0, 0});
  Bezier zero;
  for (float t : {0.f, 0.5f, 2.f}) Near(zero.GetPointAtTime(t), {0, 0, 0});
}

}  // namespace
