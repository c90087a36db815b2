/*
 * Tests points against shapes in the object's local space, and keeps enabled colliders in the
 * shared registry that hit-testing draws on.
 */
#include "host/view/Collider2D.h"

#include <cmath>

#include "host/view/ViewRegistry.h"

namespace host {

Collider2D::~Collider2D() { detail::Unregister(detail::Colliders(), this); }

void Collider2D::OnEnable() { detail::Register(detail::Colliders(), this); }
void Collider2D::OnDisable() { detail::Unregister(detail::Colliders(), this); }

bool Collider2D::OverlapPoint(Vector2 world) const {
  const Transform& t = gameObject()->transform();
  const Vector3 scale = t.lossyScale();
  // A flattened object (pooled copies are often scaled to zero) covers nothing.
  if (scale.x == 0.f || scale.y == 0.f) return false;
  // Using the object's own z keeps the point in its plane. The offset is subtracted after the
  // conversion because it is in local units and scales with the object.
  const Vector3 local = t.InverseTransformPoint({world.x, world.y, t.position().z});
  return ContainsLocal(Vector2{local.x, local.y} - offset_);
}

Vector3 Collider2D::worldCenter() const { return gameObject()->transform().TransformPoint(Vector3(offset_)); }

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
  // Edges count as inside: a width of 1 accepts x from -0.5 to 0.5.
  return std::fabs(local.x) <= size_.x * 0.5f && std::fabs(local.y) <= size_.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vector2 local) const {
  return local.x * local.x + local.y * local.y <= radius_ * radius_;
}

}  // namespace host
