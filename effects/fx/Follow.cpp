#include "effects/fx/Follow.h"

#include "host/core/GameObject.h"

void Follow::Update() {
  if (FollowObj) transform().SetPosition(FollowObj->transform().position());
}
