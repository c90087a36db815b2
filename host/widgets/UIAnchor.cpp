/*
 * Finds the container's lower-left and upper-right world corners, picks a point between them and
 * moves the object there. The container's widget comes first, then its panel, then the UI root
 * above; with none of these the object stays put.
 */
#include "host/widgets/UIAnchor.h"

#include "host/core/GameObject.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UIWidget.h"

namespace host {

void UIAnchor::LateUpdate() {
  if (runOnlyOnce && applied_) return;
  Apply();
}

void UIAnchor::Apply() {
  // The container as world corners: lower left and upper right.
  Vector3 ll, ur;
  const Transform* unitSpace = nullptr;  // where pixelOffset's units are
  if (GameObject* c = container_.get(); c && c->GetComponent<UIWidget>()) {
    const auto k = c->GetComponent<UIWidget>()->worldCorners();
    ll = k[0], ur = k[2];
    unitSpace = &c->transform();
  } else if (c && c->GetComponent<UIPanel>()) {
    Vector3 k[4];
    c->GetComponent<UIPanel>()->GetWorldCorners(k);
    ll = k[0], ur = k[2];
    unitSpace = &c->transform();
  } else if (const UIRoot* root = UIRoot::Find(*gameObject())) {
    const Rect r = root->anchorRect();
    ll = root->transform().TransformPoint({r.x, r.y, 0});
    ur = root->transform().TransformPoint({r.x + r.width, r.y + r.height, 0});
    unitSpace = &root->transform();
  } else {
    return;
  }
  const int i = static_cast<int>(side);
  // Both tables are indexed by Side, so their entries must keep the enum's order: TopRight is 4,
  // giving (1, 1).
  static constexpr float kX[] = {0, 0, 0, 0.5f, 1, 1, 1, 0.5f, 0.5f};
  static constexpr float kY[] = {0, 0.5f, 1, 1, 1, 0.5f, 0, 0, 0.5f};
  const float fx = kX[i] + relativeOffset.x, fy = kY[i] + relativeOffset.y;
  Vector3 world{Mathf::LerpUnclamped(ll.x, ur.x, fx), Mathf::LerpUnclamped(ll.y, ur.y, fy), 0};
  // Pixel offset in root units, through the container's scale.
  const Vector3 unit = unitSpace->TransformPoint({1, 1, 0}) - unitSpace->TransformPoint({0, 0, 0});
  world.x += pixelOffset.x * unit.x;
  world.y += pixelOffset.y * unit.y;
  world.z = transform().position().z;
  transform().SetPosition(world);
  // Set only after a successful placement, so with runOnlyOnce an Apply that found no container is
  // tried again at the next LateUpdate.
  applied_ = true;
}

}  // namespace host
