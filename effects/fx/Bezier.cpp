#include "effects/fx/Bezier.h"

namespace {

float Sqr(host::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

template <class V>
V Quadratic(V start, V control, V end, float t) {
  const float u = 1 - t;
  return start * (u * u) + control * (2 * t * u) + end * (t * t);
}

template <class V>
V Cubic(V p0, V p1, V p2, V p3, float t) {
  return p0 + ((p1 - p0) * 3 + ((p0 - p1 * 2 + p2) * 3 + (p3 - p0 + (p1 - p2) * 3) * t) * t) * t;
}

}  // namespace

host::Vector2 Bezier::Bezier2(host::Vector2 start, host::Vector2 control, host::Vector2 end, float t) {
  return Quadratic(start, control, end, t);
}

host::Vector3 Bezier::Bezier2(host::Vector3 start, host::Vector3 control, host::Vector3 end, float t) {
  return Quadratic(start, control, end, t);
}

host::Vector2 Bezier::Bezier3(host::Vector2 p0, host::Vector2 p1, host::Vector2 p2, host::Vector2 p3, float t) {
  return Cubic(p0, p1, p2, p3, t);
}

host::Vector3 Bezier::Bezier3(host::Vector3 p0, host::Vector3 p1, host::Vector3 p2, host::Vector3 p3, float t) {
  return Cubic(p0, p1, p2, p3, t);
}

host::Vector3 Bezier::GetPointAtTime(float t) {
  CheckConstant();
  const float t2 = t * t, t3 = t2 * t;
  return {Ax * t3 + Bx * t2 + Cx * t + p0.x, Ay * t3 + By * t2 + Cy * t + p0.y, Az * t3 + Bz * t2 + Cz * t + p0.z};
}

void Bezier::CheckConstant() {
  constexpr float kMoved = 1e-10f;
  if (Sqr(p0 - b0) < kMoved && Sqr(p1 - b1) < kMoved && Sqr(p2 - b2) < kMoved && Sqr(p3 - b3) < kMoved) return;
  SetConstant();
  b0 = p0, b1 = p1, b2 = p2, b3 = p3;
}

void Bezier::SetConstant() {
  const host::Vector3 c = ((p0 + p1) - p0) * 3;
  const host::Vector3 b = ((p3 + p2) - (p0 + p1)) * 3 - c;
  const host::Vector3 a = p3 - p0 - c - b;
  Cx = c.x, Cy = c.y, Cz = c.z;
  Bx = b.x, By = b.y, Bz = b.z;
  Ax = a.x, Ay = a.y, Az = a.z;
}
