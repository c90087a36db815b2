#pragma once
// SpringPanel: moves a panel's object to a target local position, quickly at first and slowing as
// it nears (the fraction 1 − e^(−strength·t) of the way per time t), in unscaled time. With a
// scroll view on the object the move goes through it (clip offset and onMove follow). It stops,
// snapped onto the target, within half a unit, then runs onFinished and disables itself.

#include <functional>

#include "host/core/Component.h"

namespace host {

class SpringPanel : public Component {
 public:
  Vector3 target{};
  float strength = 10;
  std::function<void()> onFinished;

  // Starts (or retargets) the spring on the object, adding the component when missing.
  static SpringPanel* Begin(GameObject* object, Vector3 target, float strength);

  void LateUpdate() override;
};

}  // namespace host
