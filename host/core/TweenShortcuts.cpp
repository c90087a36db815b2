#include "host/core/TweenShortcuts.h"

#include <utility>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace host {
namespace {

using Values = Tweener::Values;

Values Of(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector3 ToVector3(const Values& v) { return {v[0], v[1], v[2]}; }

// Transform tweens are owned by the transform's object.
Object& OwnerOf(Transform& t) { return *t.gameObject(); }

// One axis of a vector the transform holds.
TweenPtr Axis(Transform& t, int axis, float to, float duration, Vector3 (Transform::*get)() const,
              void (Transform::*set)(Vector3)) {
  Transform* tr = &t;
  return Tweener::Make(
      OwnerOf(t), 1, [tr, get, axis]() -> Values { return {Of((tr->*get)())[axis], 0, 0, 0}; },
      [tr, get, set, axis](const Values& v) {
        Values cur = Of((tr->*get)());
        cur[axis] = v[0];
        (tr->*set)(ToVector3(cur));
      },
      {to, 0, 0, 0}, duration);
}

TweenPtr Whole(Transform& t, Vector3 to, float duration, Vector3 (Transform::*get)() const,
               void (Transform::*set)(Vector3), Tweener::Path path = Tweener::Path::Straight) {
  Transform* tr = &t;
  return Tweener::Make(
      OwnerOf(t), 3, [tr, get]() { return Of((tr->*get)()); },
      [tr, set](const Values& v) { (tr->*set)(ToVector3(v)); }, Of(to), duration, path);
}

Tweener::Path PathOf(RotateMode mode) {
  return mode == RotateMode::Fast ? Tweener::Path::ShortestAngle : Tweener::Path::Straight;
}

}  // namespace

TweenPtr DOMove(Transform& t, Vector3 to, float d) { return Whole(t, to, d, &Transform::position, &Transform::SetPosition); }
TweenPtr DOMoveX(Transform& t, float to, float d) { return Axis(t, 0, to, d, &Transform::position, &Transform::SetPosition); }
TweenPtr DOMoveY(Transform& t, float to, float d) { return Axis(t, 1, to, d, &Transform::position, &Transform::SetPosition); }
TweenPtr DOMoveZ(Transform& t, float to, float d) { return Axis(t, 2, to, d, &Transform::position, &Transform::SetPosition); }

TweenPtr DOLocalMove(Transform& t, Vector3 to, float d) {
  return Whole(t, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenPtr DOLocalMoveX(Transform& t, float to, float d) {
  return Axis(t, 0, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenPtr DOLocalMoveY(Transform& t, float to, float d) {
  return Axis(t, 1, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenPtr DOLocalMoveZ(Transform& t, float to, float d) {
  return Axis(t, 2, to, d, &Transform::localPosition, &Transform::SetLocalPosition);
}

TweenPtr DOScale(Transform& t, Vector3 to, float d) { return Whole(t, to, d, &Transform::localScale, &Transform::SetLocalScale); }
TweenPtr DOScale(Transform& t, float to, float d) { return DOScale(t, Vector3{to, to, to}, d); }
TweenPtr DOScaleX(Transform& t, float to, float d) { return Axis(t, 0, to, d, &Transform::localScale, &Transform::SetLocalScale); }
TweenPtr DOScaleY(Transform& t, float to, float d) { return Axis(t, 1, to, d, &Transform::localScale, &Transform::SetLocalScale); }
TweenPtr DOScaleZ(Transform& t, float to, float d) { return Axis(t, 2, to, d, &Transform::localScale, &Transform::SetLocalScale); }

TweenPtr DORotate(Transform& t, Vector3 to, float d, RotateMode mode) {
  return Whole(t, to, d, &Transform::eulerAngles, &Transform::SetEulerAngles, PathOf(mode));
}
TweenPtr DOLocalRotate(Transform& t, Vector3 to, float d, RotateMode mode) {
  return Whole(t, to, d, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, PathOf(mode));
}

TweenPtr DOJump(Transform& t, Vector3 to, float power, int jumps, float d) {
  Transform* tr = &t;
  auto tween = Tweener::Make(
      OwnerOf(t), 3, [tr]() { return Of(tr->position()); },
      [tr](const Values& v) { tr->SetPosition(ToVector3(v)); }, Of(to), d, Tweener::Path::Jump);
  tween->SetJump(power, jumps);
  return tween;
}

TweenPtr DOTo(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return Tweener::Make(
      owner, 1, [get = std::move(get)]() -> Values { return {get(), 0, 0, 0}; },
      [set = std::move(set)](const Values& v) { set(v[0]); }, {to, 0, 0, 0}, d);
}

TweenPtr DOTo(Object& owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float d) {
  return Tweener::Make(
      owner, 3, [get = std::move(get)]() { return Of(get()); }, [set = std::move(set)](const Values& v) { set(ToVector3(v)); },
      Of(to), d);
}

TweenPtr DOColor(Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float d) {
  return Tweener::Make(
      owner, 4,
      [get = std::move(get)]() -> Values {
        const Color c = get();
        return {c.r, c.g, c.b, c.a};
      },
      [set = std::move(set)](const Values& v) { set(Color{v[0], v[1], v[2], v[3]}); }, {to.r, to.g, to.b, to.a}, d);
}

TweenPtr DOFade(Object& owner, std::function<Color()> get, std::function<void(Color)> set, float to, float d) {
  return Tweener::Make(
      owner, 1, [get]() -> Values { return {get().a, 0, 0, 0}; },
      [get, set = std::move(set)](const Values& v) {
        Color c = get();
        c.a = v[0];
        set(c);
      },
      {to, 0, 0, 0}, d);
}

}  // namespace host
