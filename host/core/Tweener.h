#pragma once
// Tweener: a tween of a value of up to four float components (a float, a vector, a colour) from the
// value it reads when it starts to an end value. The shortcuts of TweenShortcuts.h build on it and
// are the usual way to make one; Make is for a kind they do not cover.
//
// The value is read through the getter once, when the tween starts playing (after its delay), and
// written through the setter at every update. With SetRelative the end is an offset from that start.
// Incremental loops add the whole change once more for each loop done.
//
// Every tweener has an owner, the object whose state the getter and setter reach: it is keyed by
// the owner (TweenEngine::KillTarget(owner) stops it) and dies with it, never completing, also
// after SetTarget keyed it by something else.

#include <array>
#include <functional>
#include <memory>

#include "host/core/Object.h"
#include "host/core/Tween.h"

namespace host {

class Tweener;
using TweenerPtr = std::shared_ptr<Tweener>;

class Tweener final : public Tween {
 public:
  using Values = std::array<float, 4>;
  using Getter = std::function<Values()>;
  using Setter = std::function<void(const Values&)>;

  // How the components move: straight, as angles in degrees the short way round (each change
  // brought into -180..180), or straight with component 1 (y) hopping `jumps` arcs of height `power`.
  enum class Path { Straight, ShortestAngle, Jump };

  // A new tween of the first `count` components, registered with the engine and owned by `owner`.
  static TweenerPtr Make(Object& owner, int count, Getter get, Setter set, Values end, float duration,
                         Path path = Path::Straight);
  // Jump path settings (Make with Path::Jump).
  void SetJump(float power, int jumps);

 private:
  Tweener() = default;
  void Startup() override;
  void Apply(double eased, int loop) override;

  // What every update reads first, together; what only the start reads after.
  int count_ = 1;
  Path path_ = Path::Straight;
  Values start_{}, change_{};
  Setter set_;
  Getter get_;
  Values end_{};
  float jumpPower_ = 0;
  int jumps_ = 1;
};

}  // namespace host
