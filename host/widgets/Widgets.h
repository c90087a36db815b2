#pragma once
// Widgets: operations over a whole tree of the user interface.

namespace host {

class GameObject;

class Widgets {
 public:
  // Shifts the depth of a window or group: of every panel in the tree when it has panels (the
  // object's own included), otherwise of every widget in it. Inactive parts shift too. Returns
  // 1 when panels moved, 2 when widgets did, 0 when there was nothing to move.
  static int AdjustDepth(GameObject* root, int adjustment);
};

}  // namespace host
