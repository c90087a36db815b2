/*
 * Computes a tween in two phases. Startup reads the start value and stores the change of each
 * component; Apply scales that change and hands the sum to the setter. Angle paths adjust the
 * change in Startup, jump paths the result in Apply.
 */
#include "host/core/Tweener.h"

#include <cmath>
#include <utility>

#include "host/core/TweenEngine.h"

namespace host {

TweenerPtr Tweener::Make(Object& owner, int count, Getter get, Setter set, Values end, float duration, Path path) {
  TweenerPtr t(new Tweener());
  t->count_ = count < 1 ? 1 : (count > 4 ? 4 : count);
  t->get_ = std::move(get);
  t->set_ = std::move(set);
  t->end_ = end;
  t->duration_ = duration > 0 ? duration : 0;
  t->path_ = path;
  const void* key = static_cast<const Object*>(&owner);
  t->owner_ = key;
  t->target_ = key;
  TweenEngine::Register(t.get(), key);
  TweenEngine::Add(t);
  return t;
}

void Tweener::SetJump(float power, int jumps) {
  jumpPower_ = power;
  jumps_ = jumps < 1 ? 1 : jumps;
}

void Tweener::Startup() {
  if (get_) start_ = get_();
  for (int i = 0; i < count_; ++i) {
    if (relative_) end_[i] += start_[i];
    change_[i] = end_[i] - start_[i];
    if (path_ == Path::ShortestAngle) {
      // fmod drops whole turns first: from 10 to 350 the difference 340 becomes -20, from 0 to 360
      // it becomes 0.
      float c = std::fmod(change_[i], 360.f);
      if (c > 180.f) c -= 360.f;
      if (c < -180.f) c += 360.f;
      change_[i] = c;
    }
  }
}

void Tweener::Apply(double progress, int loop) {
  const float eased = static_cast<float>(progress);
  Values v = start_;
  const float offset = loopType_ == LoopType::Incremental ? static_cast<float>(loop) : 0.f;
  for (int i = 0; i < count_; ++i) v[i] = start_[i] + change_[i] * (eased + offset);
  if (path_ == Path::Jump && count_ > 1) {
    // Each hop is a parabola: up like out-quad, down like in-quad.
    const float p = eased * static_cast<float>(jumps_);
    const float f = p - std::floor(p);
    // Peaks at jumpPower_ when f is 0.5 and is zero when f is 0, so each landing lies on the
    // straight line.
    v[1] += jumpPower_ * 4 * f * (1 - f);
  }
  if (set_) set_(v);
}

}  // namespace host
