#pragma once
// CollecteIcon: the collected-star icon of the map heads-up and the result window: "stars/maximum",
// and the ready look once the stars reach the maximum; only then does a press open the box, whose
// closing refreshes the icon.

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UILabel;
}

class CollecteIcon : public host::Component {
 public:
  host::Ref<host::GameObject> CollecteObj, StarObj;
  host::Ref<host::UILabel> CollecteText;

  void CollectObjAnimation();
  void OnClick();
  void OnEnable() override { CollectObjAnimation(); }
};
