#pragma once
// Rotate: turns its object about its own view axis by `speed` degrees a second.

#include "host/core/Component.h"

class Rotate : public host::Component {
 public:
  float speed = 0;
  host::Transform* m_myTransform = nullptr;

  void Update() override;
};
