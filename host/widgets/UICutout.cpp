#include "host/widgets/UICutout.h"

#include "host/core/GameObject.h"
#include "host/view/Camera.h"
#include "host/view/ViewRegistry.h"
#include "host/widgets/WidgetRegistry.h"

namespace host {

// A hole coming or going changes what the widgets it cuts draw.
UICutout::~UICutout() {
  detail::Unregister(detail::EnabledCutouts(), this);
  ++detail::WidgetChanges();
}

void UICutout::OnEnable() {
  detail::Register(detail::EnabledCutouts(), this);
  ++detail::WidgetChanges();
}

void UICutout::OnDisable() {
  detail::Unregister(detail::EnabledCutouts(), this);
  ++detail::WidgetChanges();
}

void UICutout::GetWorldCorners(Vector3 out[4]) const {
  out[0] = transform().TransformPoint({0, 0, 0});
  out[1] = transform().TransformPoint({0, size_.y, 0});
  out[2] = transform().TransformPoint({size_.x, size_.y, 0});
  out[3] = transform().TransformPoint({size_.x, 0, 0});
}

bool UICutout::Contains(Vector3 world) const {
  // Compared in the hole's plane: only x and y count.
  const Vector3 at = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
  // Edges count as inside, so a hole of size (0, 0) still holds its own origin.
  return at.x >= 0 && at.y >= 0 && at.x <= size_.x && at.y <= size_.y;
}

bool UICutout::AnyContains(Vector3 world) {
  for (const UICutout* c : detail::EnabledCutouts())
    if (c->Contains(world)) return true;
  return false;
}

bool UICutout::AnyContainsScreen(Vector2 screen) {
  for (const UICutout* c : detail::EnabledCutouts()) {
    const Camera* camera = Camera::ForObject(*c->gameObject());
    if (camera && c->Contains(camera->ScreenToWorldPoint({screen.x, screen.y, 0}))) return true;
  }
  return false;
}

}  // namespace host
