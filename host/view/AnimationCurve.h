#pragma once
// AnimationCurve: a value over time from keyframes, each with a value and an in and out slope; between
// two keys the curve is the cubic Hermite spline of their values and slopes. Before the first key
// and after the last the curve holds their values (clamped). No keys gives 0.

#include <initializer_list>
#include <vector>

namespace host {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // The same value at every time.
  static AnimationCurve Constant(float value);

  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace host
