#pragma once
// InFront: lifts an object, with everything under it, above all that the cameras draw, for both
// the eye and the pointer. An overlay (a dimmed tutorial page, say) marks what it shows through its
// holes this way, whichever camera sees it.
//
// Drawing: after the last camera the renderer draws the marked objects again, on top, each through
// the camera that sees it (lowest depth first, then in order of enabling): their sprite renderers
// (back to front by sorting order, then z; sprite masks are not applied) and, through the UI
// camera, their widgets. They are drawn as usual beneath as well.
// Pointer: a hit test first tries the colliders of marked objects, by the usual rules of the
// camera that sees them, at the screen points the marker's `area` accepts (unset: everywhere);
// only when none is hit does it go on as usual. Only enabled markers on active objects count.

#include <functional>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"

namespace host {

class InFront : public Component {
 public:
  ~InFront() override;

  // Screen pixels (origin lower left) where the marked object takes presses first.
  std::function<bool(Vector2 screen)> area;

  bool Accepts(Vector2 screen) const { return !area || area(screen); }

  void OnEnable() override;
  void OnDisable() override;

  // The enabled markers, in order of enabling.
  static const std::vector<InFront*>& enabled();
  // The nearest enabled marker on the object or above it, or null.
  static const InFront* Of(const GameObject& object);
};

}  // namespace host
