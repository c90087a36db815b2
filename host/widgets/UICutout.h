#pragma once
// UICutout: a rectangular hole through the widgets that are cut by cut-outs (a dimmer over the
// board or the screen). The hole's lower-left corner is the object's origin and it is `size` units
// wide and tall in the object's local space. Where it lies, those widgets are not drawn (the
// renderer clears the hole; see UIDrawList) and take no press, so the pointer reaches what is
// behind. Only enabled cut-outs on active objects cut. An overlay that lifts what it shows in front
// (InFront.h) passes AnyContainsScreen as the marker's area, so that takes presses only through holes.

#include "host/core/Component.h"

namespace host {

class UICutout : public Component {
 public:
  ~UICutout() override;

  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

  // The hole's corners in world space: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vector3 out[4]) const;
  // True when the world point (x, y) lies in this hole.
  bool Contains(Vector3 world) const;
  // True when the point lies in any enabled hole.
  static bool AnyContains(Vector3 world);
  // True when the screen point (pixels, origin lower left) lies in any enabled hole, each seen
  // through the camera that sees it.
  static bool AnyContainsScreen(Vector2 screen);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace host
