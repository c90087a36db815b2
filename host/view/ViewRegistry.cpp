#include "host/view/ViewRegistry.h"

namespace host::detail {

ViewList<Camera>& Cameras() {
  static ViewList<Camera> cameras;
  return cameras;
}

ViewList<Collider2D>& Colliders() {
  static ViewList<Collider2D> colliders;
  return colliders;
}

}  // namespace host::detail
