/*
 * Turns shortcut calls into Tweener::Make calls that pass an owner, a component count, a closure
 * to read the value, one to write it, the end value and the duration. Values travel in a four-slot
 * array, with single numbers in slot 0. The transform shortcuts go through Axis or Whole, apart
 * from DOJump, and are owned by the transform's GameObject; the others take an owner and functions
 * from the caller. The closures hold plain pointers or caller functions, so a tween must not
 * outlast what they reach.
 */
#include "host/core/TweenShortcuts.h"

#include <utility>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace host {
namespace {

using Values = Tweener::Values;

// Fills the unused fourth slot with 0; ToVector3 drops it again.
Values Of(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector3 ToVector3(const Values& v) { return {v[0], v[1], v[2]}; }

// Transform tweens are owned by the transform's object.
Object& OwnerOf(Transform& t) { return *t.gameObject(); }

// The accessors are template arguments, so each closure holds only the transform (and the axis)
// and fits std::function's own storage: no allocation, and one less memory access per update.
using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

// One axis of a vector the transform holds.
template <Getter get, Setter set>
TweenPtr Axis(Transform& t, int axis, float to, float duration) {
  Transform* tr = &t;
  return Tweener::Make(
      OwnerOf(t), 1,
      [tr, axis]() -> Values {
        return {Of((tr->*get)())[axis], 0, 0, 0};
      },
      [tr, axis](const Values& v) {
        // The whole vector is read afresh for each write, so tweens on different axes can run side
        // by side: at (2, 5, 0), writing 3 to x gives (3, 5, 0).
        Values cur = Of((tr->*get)());
        cur[axis] = v[0];
        (tr->*set)(ToVector3(cur));
      },
      {to, 0, 0, 0}, duration);
}

// Writes all three components at once, so it overrides an axis tween of the same property that ran
// earlier in the update.
template <Getter get, Setter set>
TweenPtr Whole(Transform& t, Vector3 to, float duration, Tweener::Path path = Tweener::Path::Straight) {
  Transform* tr = &t;
  return Tweener::Make(
      OwnerOf(t), 3, [tr]() { return Of((tr->*get)()); }, [tr](const Values& v) { (tr->*set)(ToVector3(v)); }, Of(to),
      duration, path);
}

Tweener::Path PathOf(RotateMode mode) {
  // Modes other than Fast all take the straight path.
  return mode == RotateMode::Fast ? Tweener::Path::ShortestAngle : Tweener::Path::Straight;
}

}  // namespace

TweenPtr DOMove(Transform& t, Vector3 to, float d) {
  // SetPosition converts through the parent as it is at that moment, so the path stays in world
  // space even while the parent moves.
  return Whole<&Transform::position, &Transform::SetPosition>(t, to, d);
}
TweenPtr DOMoveX(Transform& t, float to, float d) {
  // This is the world x axis: under a parent turned by 90 degrees about z, it is the local y that
  // changes.
  return Axis<&Transform::position, &Transform::SetPosition>(t, 0, to, d);
}
TweenPtr DOMoveY(Transform& t, float to, float d) {
  return Axis<&Transform::position, &Transform::SetPosition>(t, 1, to, d);
}
TweenPtr DOMoveZ(Transform& t, float to, float d) {
  return Axis<&Transform::position, &Transform::SetPosition>(t, 2, to, d);
}

TweenPtr DOLocalMove(Transform& t, Vector3 to, float d) {
  // Writes the stored local value directly, so the object is still carried along by a moving
  // parent.
  return Whole<&Transform::localPosition, &Transform::SetLocalPosition>(t, to, d);
}
TweenPtr DOLocalMoveX(Transform& t, float to, float d) {
  return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(t, 0, to, d);
}
TweenPtr DOLocalMoveY(Transform& t, float to, float d) {
  return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(t, 1, to, d);
}
TweenPtr DOLocalMoveZ(Transform& t, float to, float d) {
  return Axis<&Transform::localPosition, &Transform::SetLocalPosition>(t, 2, to, d);
}

TweenPtr DOScale(Transform& t, Vector3 to, float d) {
  return Whole<&Transform::localScale, &Transform::SetLocalScale>(t, to, d);
}
// The number is the end scale of all three axes and not a factor: 1.5 ends at (1.5, 1.5, 1.5)
// whatever the scale was before.
TweenPtr DOScale(Transform& t, float to, float d) { return DOScale(t, Vector3{to, to, to}, d); }
TweenPtr DOScaleX(Transform& t, float to, float d) {
  return Axis<&Transform::localScale, &Transform::SetLocalScale>(t, 0, to, d);
}
TweenPtr DOScaleY(Transform& t, float to, float d) {
  return Axis<&Transform::localScale, &Transform::SetLocalScale>(t, 1, to, d);
}
TweenPtr DOScaleZ(Transform& t, float to, float d) {
  return Axis<&Transform::localScale, &Transform::SetLocalScale>(t, 2, to, d);
}

TweenPtr DORotate(Transform& t, Vector3 to, float d, RotateMode mode) {
  // The value read is a plain sum on a chain of pure z turns: a child at 90 under a parent at 300
  // reads as 390, not 30.
  return Whole<&Transform::eulerAngles, &Transform::SetEulerAngles>(t, to, d, PathOf(mode));
}
TweenPtr DOLocalRotate(Transform& t, Vector3 to, float d, RotateMode mode) {
  // Local angles are read and written as stored, without the conversion through the parent that
  // DORotate needs.
  return Whole<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>(t, to, d, PathOf(mode));
}

TweenPtr DOJump(Transform& t, Vector3 to, float power, int jumps, float d) {
  Transform* tr = &t;
  // `auto` keeps the pointer type that Make returns, because SetJump is not a member of the Tween
  // base.
  auto tween = Tweener::Make(
      OwnerOf(t), 3, [tr]() { return Of(tr->position()); }, [tr](const Values& v) { tr->SetPosition(ToVector3(v)); },
      Of(to), d, Tweener::Path::Jump);
  tween->SetJump(power, jumps);
  return tween;
}

// Whatever the two functions capture must live as long as `owner`, since the tween is tied to that
// object's life and knows nothing of theirs.
TweenPtr DOTo(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return Tweener::Make(
      owner, 1,
      [get = std::move(get)]() -> Values {
        return {get(), 0, 0, 0};
      },
      [set = std::move(set)](const Values& v) { set(v[0]); }, {to, 0, 0, 0}, d);
}

TweenPtr DOTo(Object& owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d) {
  return Tweener::Make(
      owner, 3, [get = std::move(get)]() { return Of(get()); },
      [set = std::move(set)](const Values& v) { set(ToVector3(v)); }, Of(to), d);
}

TweenPtr DOColor(Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
  // All four channels are written, alpha included, so a DOFade on the same colour at the same time
  // would compete for alpha.
  return Tweener::Make(
      owner, 4,
      [get = std::move(get)]() -> Values {
        const Color c = get();
        return {c.r, c.g, c.b, c.a};
      },
      [set = std::move(set)](const Values& v) {
        set(Color{v[0], v[1], v[2], v[3]});
      },
      {to.r, to.g, to.b, to.a}, d);
}

TweenPtr DOFade(Object& owner, std::function<Color()> get, std::function<void(Color)> set, float to, float d) {
  // Both closures need `get`, so it is copied into each; moving it into the first would leave the
  // second without a usable function.
  return Tweener::Make(
      owner, 1,
      [get]() -> Values {
        return {get().a, 0, 0, 0};
      },
      [get, set = std::move(set)](const Values& v) {
        // Reading the current colour first keeps changes made to red, green and blue meanwhile:
        // (1, 0, 0, 1) with a faded value of 0.5 becomes (1, 0, 0, 0.5).
        Color c = get();
        c.a = v[0];
        set(c);
      },
      {to, 0, 0, 0}, d);
}

}  // namespace host
