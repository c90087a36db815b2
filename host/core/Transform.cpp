#include "host/core/Transform.h"

#include <algorithm>

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/SceneGraph.h"

namespace host {
namespace {

bool IsFlat(Vector3 e) { return e.x == 0 && e.y == 0; }

// Parents multiply from the left, so the object's own turn acts first and the root's last; null
// gives the identity.
Quaternion WorldRotation(const Transform* t) {
  Quaternion q = Quaternion::identity();
  for (; t; t = t->parent()) q = Quaternion::Euler(t->localEulerAngles()) * q;
  return q;
}

// An axis scaled to 0 has no inverse, so it yields 0 and keeps infinity and NaN out of the stored
// local values.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("Transform::SetParent: '" + gameObject_->name() + "' cannot become a child of its own descendant");
    return;
  }
  const bool wasActive = gameObject_->activeInHierarchy();
  const Vector3 worldPos = position();
  const Vector3 worldEuler = eulerAngles();
  const Vector3 worldScale = lossyScale();

  if (parent_) {
    // A child is listed once: the search stops at it.
    auto& siblings = parent_->children_;
    if (const auto at = std::find(siblings.rbegin(), siblings.rend(), this); at != siblings.rend())
      siblings.erase(std::next(at).base());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Changed();
  gameObject_->RefreshActiveInHierarchy();

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    Reshaped();
    Changed();
  }
  SceneGraph::HierarchyChanged(*gameObject_, wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts the list without this object: moving A to 1 in A, B, C leaves B, C and gives
  // B, A, C. SetAsLastSibling passes 3 there, which is clamped to 2.
  const int at = Mathf::Clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + at, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

// The first child with a matching name is taken without backtracking, so a later namesake is not
// searched. An empty path gives null, and a trailing slash changes nothing.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : at->children_)
      if (c->gameObject_->name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

// Written out in SetPosition, the most frequent change.
[[gnu::always_inline]] inline void Transform::ForgetHere() {
  keptBelow_ = false;
  position_.valid = euler_.valid = scale_.valid = false;
  stamp_ = 0;
  if (watched_) [[unlikely]]
    TellWatch();
  for (Transform* child : children_) child->Changed();
}

void Transform::Forget() { ForgetHere(); }

void Transform::TellWatch() {
  watched_ = false;
  watchHook_(*this);
}

void Transform::Kept() const {
  for (const Transform* t = this; t && !t->keptBelow_; t = t->parent_) t->keptBelow_ = true;
}

void Transform::NewStamp() const {
  stamp_ = ++stamps_;
  Kept();
}

void Transform::WorkOutPosition() const {
  const Transform* p = parent_;
  const Transform* g = p->parent_;
  if (p->plain_ && (!g || (g->plain_ && !g->parent_))) {
    // TransformPoint written out for one or two plain levels, innermost first as there.
    Vector3 v = localPosition_ + p->localPosition_;
    if (g) v += g->localPosition_;
    position_.value = v;
  } else {
    position_.value = p->TransformPoint(localPosition_);
  }
  position_.valid = true;
  Kept();
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent_;
  const Transform* g = p ? p->parent_ : nullptr;
  if (p && p->plain_ && (!g || (g->plain_ && !g->parent_))) {
    // Most objects hang one or two plain levels under a root: InverseTransformPoint written out,
    // outermost level first as there.
    if (g) world -= g->localPosition_;
    localPosition_ = world - p->localPosition_;
  } else {
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
  }
  if (keptBelow_) ForgetHere();
}

Vector3 Transform::eulerAngles() const {
  if (euler_.valid) return euler_.value;
  // Along a chain of pure z turns (the 2D case) the angles are summed exactly instead of going
  // through quaternions; one walk up both sums and finds a level that turns about x or y.
  float z = 0;
  bool flat = true;
  for (const Transform* t = this; t; t = t->parent_) {
    if (!IsFlat(t->localEuler_)) {
      flat = false;
      break;
    }
    z += t->localEuler_.z;
  }
  const Vector3 e = !flat ? WorldRotation(this).eulerAngles() : parent_ ? Vector3{0, 0, z} : localEuler_;
  euler_ = {true, e};
  flatUp_ = flat;
  Kept();
  return e;
}

// Kept with the world angles, which a flat chain needs next anyway.
bool Transform::FlatUp() const {
  if (!euler_.valid) eulerAngles();
  return flatUp_;
}

void Transform::SetEulerAngles(Vector3 worldDegrees) {
  if (!parent_) {
    localEuler_ = worldDegrees;
  } else if (IsFlat(worldDegrees) && parent_->FlatUp()) {
    localEuler_ = {0, 0, worldDegrees.z - parent_->eulerAngles().z};
  } else {
    localEuler_ = (WorldRotation(parent_).Inverse() * Quaternion::Euler(worldDegrees)).eulerAngles();
  }
  Reshaped();
  Changed();
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (scale_.valid) return scale_.value;
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  scale_ = {true, s};
  Kept();
  return s;
}

// The levels that turn or scale take the long way, kept apart so the plain levels' loops keep
// their values in registers.
[[gnu::noinline]] Vector3 Transform::ReshapedPoint(Vector3 local) const {
  Vector3 p = Vector3::Scale(local, localScale_);
  if (!(localEuler_ == Vector3::zero())) p = Quaternion::Euler(localEuler_).Rotate(p);
  p += localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

[[gnu::noinline]] Vector3 Transform::ReshapedInverse(Vector3 p) const {
  if (!(localEuler_ == Vector3::zero())) p = Quaternion::Euler(localEuler_).Inverse().Rotate(p);
  return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

// Innermost level first, as each level hands its result to its parent.
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Transform* t = this;
  for (; t && t->plain_; t = t->parent_) local += t->localPosition_;
  return t ? t->ReshapedPoint(local) : local;
}

// Outermost level first.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Written out by component: the compiler then keeps the point in registers all the way.
  if (parent_) world = parent_->InverseTransformPoint(world);
  world.x -= localPosition_.x;
  world.y -= localPosition_.y;
  world.z -= localPosition_.z;
  if (!plain_) return ReshapedInverse(world);
  return world;
}

}  // namespace host
