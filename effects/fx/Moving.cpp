#include "effects/fx/Moving.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Time.h"

void Moving::Update() {
  const float d = host::Time::deltaTime() * Speed;
  if (d == 0) return;
  // The object's own axes: turned about the view axis only.
  const float rad = transform().localEulerAngles().z * 3.14159265f / 180.f;
  const host::Vector3 up{-std::sin(rad), std::cos(rad), 0};
  transform().SetLocalPosition(transform().localPosition() + up * d + host::Vector3{0, 0, -d});
}
