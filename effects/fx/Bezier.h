#pragma once
// Bezier: points on Bezier curves for things that fly across the screen (a collected piece to its
// goal icon, a coin to the bank), and a cubic curve object that keeps its polynomial coefficients
// until one of its points moves. Parameters t are meant in [0, 1]; nothing clamps them.

#include "host/core/Math.h"

class Bezier {
 public:
  // (1 - t)^2 start + 2t(1 - t) control + t^2 end.
  static host::Vector2 Bezier2(host::Vector2 start, host::Vector2 control, host::Vector2 end, float t);
  static host::Vector3 Bezier2(host::Vector3 start, host::Vector3 control, host::Vector3 end, float t);
  // The cubic through P0..P3, in nested form.
  static host::Vector2 Bezier3(host::Vector2 p0, host::Vector2 p1, host::Vector2 p2, host::Vector2 p3, float t);
  static host::Vector3 Bezier3(host::Vector3 p0, host::Vector3 p1, host::Vector3 p2, host::Vector3 p3, float t);

  Bezier() = default;
  // p1 is the first handle as an offset from p0, p2 the second as an offset from p3.
  Bezier(host::Vector3 p0, host::Vector3 p1, host::Vector3 p2, host::Vector3 p3) : p0(p0), p1(p1), p2(p2), p3(p3) {}

  host::Vector3 p0, p1, p2, p3;
  float ti = 0;

  // A t^3 + B t^2 + C t + p0, the coefficients brought up to date first.
  host::Vector3 GetPointAtTime(float t);
  void CheckConstant();
  void SetConstant();

 private:
  host::Vector3 b0, b1, b2, b3;
  float Ax = 0, Ay = 0, Az = 0, Bx = 0, By = 0, Bz = 0, Cx = 0, Cy = 0, Cz = 0;
};
