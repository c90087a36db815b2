#pragma once
// TweenShortcuts: the ready-made tweens of transforms and of values reached by getter and setter.
//
// Each gives a new tween, registered with the engine and starting at its next update, with the
// default ease (OutQuad) and one loop; chain options on it (Tween.h). Transform tweens are keyed by
// the transform's GameObject, so TweenEngine::KillTarget(gameObject) stops them and destroying the
// object does too. They read the start value when they start playing and write every update; the
// one-axis forms leave the other axes to whoever else moves them.
//
// Value tweens (DOTo, DOColor, DOFade) take their owner first: the game object or component whose
// state the getter and setter reach (usually `*this` of the component that starts it). The tween is
// keyed by the owner and dies with it, never completing, so its setter never writes into a destroyed
// object. The getter and setter may capture only what the owner's life covers.

#include <functional>

#include "host/core/Math.h"
#include "host/core/Tweener.h"

namespace host {

class Object;
class Transform;

// Fast: each axis turns the short way (at most 180 degrees; 0 to 360 does not turn).
// FastBeyond360: each axis turns by the whole difference (0 to 1440 turns four times).
enum class RotateMode { Fast, FastBeyond360 };

// World position.
TweenPtr DOMove(Transform& transform, Vector3 to, float duration);
TweenPtr DOMoveX(Transform& transform, float to, float duration);
TweenPtr DOMoveY(Transform& transform, float to, float duration);
TweenPtr DOMoveZ(Transform& transform, float to, float duration);
// Local position.
TweenPtr DOLocalMove(Transform& transform, Vector3 to, float duration);
TweenPtr DOLocalMoveX(Transform& transform, float to, float duration);
TweenPtr DOLocalMoveY(Transform& transform, float to, float duration);
TweenPtr DOLocalMoveZ(Transform& transform, float to, float duration);
// Local scale, per axis or uniform.
TweenPtr DOScale(Transform& transform, Vector3 to, float duration);
TweenPtr DOScale(Transform& transform, float to, float duration);
TweenPtr DOScaleX(Transform& transform, float to, float duration);
TweenPtr DOScaleY(Transform& transform, float to, float duration);
TweenPtr DOScaleZ(Transform& transform, float to, float duration);
// World or local Euler angles in degrees.
TweenPtr DORotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr DOLocalRotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
// Moves to world position `to` in `jumps` hops that rise `power` above the straight line.
TweenPtr DOJump(Transform& transform, Vector3 to, float power, int jumps, float duration);

// A float, a vector or a colour by getter and setter.
TweenPtr DOTo(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
TweenPtr DOTo(Object& owner, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
              float duration);
TweenPtr DOColor(Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
// The alpha of a colour alone; the other channels stay as the setter's owner has them.
TweenPtr DOFade(Object& owner, std::function<Color()> get, std::function<void(Color)> set, float to, float duration);

}  // namespace host
