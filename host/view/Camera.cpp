#include "host/view/Camera.h"

#include <algorithm>

#include "host/view/Screen.h"
#include "host/view/ViewRegistry.h"

namespace host {

// The default masks are complements, bit 5 alone or everything except bit 5, so no layer is seen
// by both roles.
Camera::Camera(Role role)
    : role_(role),
      orthographicSize_(role == Role::UI ? 1.f : kDefaultPlayFieldSize),
      cullingMask_(role == Role::UI ? (1u << kUiLayer) : ~(1u << kUiLayer)),
      depth_(role == Role::UI ? 1.f : 0.f) {}

// Lookups hand out raw pointers from the registry, so a destroyed camera must not stay in it.
Camera::~Camera() { detail::Unregister(detail::Cameras(), this); }

void Camera::OnEnable() { detail::Register(detail::Cameras(), this); }
void Camera::OnDisable() { detail::Unregister(detail::Cameras(), this); }

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

// With size 5.8, a point 2.9 above the eye gives 2.9 / 11.6 + 0.5 = 0.75, which is pixel 852 on a
// screen 1136 high.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 eye = gameObject()->transform().position();
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * aspect();
  return {(world.x - eye.x) / (2 * halfWidth) + 0.5f, (world.y - eye.y) / (2 * halfHeight) + 0.5f, world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector3 eye = gameObject()->transform().position();
  const float halfHeight = orthographicSize_;
  const float halfWidth = orthographicSize_ * aspect();
  return {eye.x + (viewport.x - 0.5f) * 2 * halfWidth, eye.y + (viewport.y - 0.5f) * 2 * halfHeight,
          eye.z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint({screen.x / float(Screen::width()), screen.y / float(Screen::height()), screen.z});
}

bool Camera::Sees(const GameObject& object) const {
  return SeesLayer(object.layer());
}

const std::vector<Camera*>& Camera::all() {
  // Asked for several times a frame: sorted again only when the list or a depth changed.
  static std::vector<Camera*> sorted;
  static std::vector<Camera*> from;  // the registry's list it was sorted from
  static std::vector<float> depths;  // their depths then
  const std::vector<Camera*>& now = detail::Cameras();
  bool same = now == from;
  for (std::size_t i = 0; same && i < now.size(); ++i) same = now[i]->depth() == depths[i];
  if (!same) {
    from = now;
    depths.resize(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) depths[i] = now[i]->depth();
    sorted = now;
    std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth() > b->depth(); });
  }
  return sorted;
}

Camera* Camera::main() {
  for (Camera* c : detail::Cameras())
    if (c->role() == Role::PlayField) return c;
  return nullptr;
}

Camera* Camera::ui() {
  for (Camera* c : detail::Cameras())
    if (c->role() == Role::UI) return c;
  return nullptr;
}

Camera* Camera::ForObject(const GameObject& object) {
  for (Camera* c : all())
    if (c->Sees(object)) return c;
  return nullptr;
}

}  // namespace host
