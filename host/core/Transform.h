#pragma once
// Transform: position, rotation and scale of a game object, and its place in the hierarchy.
//
// Every GameObject owns exactly one Transform (it is not a component here). Local values are stored;
// world values are derived through the parent chain. Rotation is Euler angles in degrees, applied
// z first, then x, then y (so a 2D turn is a z rotation). Getters are named after the value
// (`localPosition()`), setters are `Set` + the name (`SetLocalPosition`). World values are kept
// once worked out, until it or one above it changes (a drawn sprite's are asked for every frame).

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/core/Math.h"

namespace host {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  // Hierarchy. SetParent keeps the world position, rotation and scale unless told otherwise;
  // null makes the object a root. Children keep their order of attachment.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // A descendant by a '/'-separated path of names ("Panel/Label"), or null.
  Transform* Find(std::string_view path) const;

  // Local values.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    // The same bits change nothing: kept world values and watches stay.
    if (Same(p, localPosition_)) return;
    localPosition_ = p;
    Changed();
  }
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees) {
    localEuler_ = degrees;
    Reshaped();
    Changed();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (Same(s, localScale_)) return;
    localScale_ = s;
    Reshaped();
    Changed();
  }

  // World values, derived from the parent chain. Along a chain of pure z turns (the 2D case)
  // eulerAngles() is the plain sum of the local angles; otherwise each angle is in [0, 360).
  Vector3 position() const {
    // Returned by component, which the compiler loads straight into the result's registers.
    if (!parent_) return {localPosition_.x, localPosition_.y, localPosition_.z};
    if (!position_.valid) WorkOutPosition();
    const Vector3& p = position_.value;
    return {p.x, p.y, p.z};
  }
  void SetPosition(Vector3 world);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 worldDegrees);
  Vector3 lossyScale() const;

  // Points between this transform's local space and world space.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  // A number that stays the same while neither this transform nor one above it changes: what was
  // worked out from the world values may be kept while it does. Never 0, never given twice.
  std::uint64_t worldStamp() const {
    // Asked of every drawn object each frame; giving a new one stays out of line.
    if (stamp_ == 0) [[unlikely]]
      NewStamp();
    return stamp_;
  }
  // Tells the watch hook of the next change of the world values (here or above), once; a drawer
  // keeping what it worked out from them watches instead of asking every frame. Nothing without a
  // hook.
  void Watch() const {
    if (!watchHook_) return;
    watched_ = true;
    Kept();
  }
  static void SetWatchHook(void (*hook)(const Transform&)) { watchHook_ = hook; }

 private:
  friend class GameObject;
  friend class SceneGraph;
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_ = Vector3::one();
  // No turn and a unit scale: between this level and its parent a point only moves. Most levels
  // are so, and their conversions skip the multiplies and divides (by one: exact either way).
  bool plain_ = true;
  void Reshaped() { plain_ = localEuler_ == Vector3::zero() && localScale_ == Vector3::one(); }
  Vector3 ReshapedPoint(Vector3 local) const;
  Vector3 ReshapedInverse(Vector3 p) const;

  // A change of the local values or the parent forgets the world values kept here and below. Each
  // transform with one kept, and every transform above it, has `keptBelow_` set, so the forgetting
  // goes down only where something is kept.
  void Changed() {
    if (keptBelow_) Forget();
  }
  void Forget();
  void ForgetHere();
  void Kept() const;
  struct KeptValue {
    bool valid = false;
    Vector3 value{};
  };
  mutable KeptValue position_, euler_, scale_;
  // While euler_ is kept: every level from here up turns about z alone.
  mutable bool flatUp_ = false;
  // Most reads of a position find it kept; working it out stays out of line.
  void WorkOutPosition() const;
  void NewStamp() const;
  bool FlatUp() const;
  mutable bool keptBelow_ = false;
  mutable bool watched_ = false;  // keeps keptBelow_ set up the chain, so changes above reach it
  static inline void (*watchHook_)(const Transform&) = nullptr;
  // Out of the way of the changes nobody watches (all of them, headless).
  [[gnu::cold, gnu::noinline]] void TellWatch();
  static bool Same(Vector3 a, Vector3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
  }
  mutable std::uint64_t stamp_ = 0;  // 0: none given since the last change
  static inline std::uint64_t stamps_ = 0;
};

}  // namespace host
