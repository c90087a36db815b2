#pragma once
// Follow: every frame its object stands where FollowObj stands (in the world), when one is set.

#include "host/core/Component.h"

namespace host {
class GameObject;
}

class Follow : public host::Component {
 public:
  host::GameObject* FollowObj = nullptr;

  void Update() override;
};
