#pragma once
// Moving: pushes its object along its own up axis and slowly toward the viewer, Speed units a
// second (a line beam travelling out along its direction).

#include "host/core/Component.h"

class Moving : public host::Component {
 public:
  float Speed = 1;

  void Update() override;
};
