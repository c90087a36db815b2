#pragma once
// UIMask: one hole of the tutorial overlay, a rectangle whose lower-left corner is the object's
// origin and which is `size` UI units wide and tall. It rides on the toolkit's cut-out (the dim
// background is not drawn there) and, with `createBoxCollider`, carries a box collider over the hole
// at depth -`depth`.

#include "host/core/Component.h"
#include "host/core/Math.h"

class UIMask : public host::Component {
 public:
  host::Vector2 size{1, 1};
  float depth = 1;
  bool createBoxCollider = true;

  void Awake() override { Build(); }
  // (Re)builds the hole after its size changed.
  void Build();

  // The hole's bounds in local units: from the origin to `size`.
  host::Vector2 boundsCenter() const { return {size.x / 2, size.y / 2}; }
};
