/*
 * Holds both lists as function-local statics, so each is constructed on first use.
 */
#include "host/view/ViewRegistry.h"

namespace host::detail {

std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

std::vector<Collider2D*>& Colliders() {
  static std::vector<Collider2D*> colliders;
  return colliders;
}

}  // namespace host::detail
