#pragma once
// UnityHelper: the path of an object through its parents.

#include <string>
#include <string_view>

namespace host {
class GameObject;
}

class UnityHelper {
 public:
  // The names from the root down, each parent's followed by `token`, then the object's own name
  // ("root/child/leaf" with "/"). Throws std::invalid_argument for a null object.
  static std::string getPath(const host::GameObject* object, std::string_view token);
};
