#pragma once
// UIAnchor: keeps its object at one side of a container: the widget or panel given, or else the
// screen of the UI root above (its safe area when the root uses it). The side's point, plus
// relativeOffset × the container's size, plus pixelOffset in root units, is where the object's
// origin goes (its z stays). Applied in Start and every LateUpdate, or only once with runOnlyOnce.

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {

class UIAnchor : public Component {
 public:
  enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

  Side side = Side::Center;
  Vector2 relativeOffset{};
  Vector2 pixelOffset{};
  bool runOnlyOnce = false;

  GameObject* container() const { return container_.get(); }
  void SetContainer(GameObject* object) { container_ = object; }

  void Apply();

  void Start() override { Apply(); }
  void LateUpdate() override;

 private:
  Ref<GameObject> container_;
  bool applied_ = false;
};

}  // namespace host
