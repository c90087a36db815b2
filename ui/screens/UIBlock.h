#pragma once
// UIBlock: two dimmer sprites framing the board, placed each time it is shown: the top one just
// above the board's top edge, the bottom one just below its bottom edge (the edges skip the empty
// rows the stage leaves at the top and bottom of the 9 rows, 0.72 apart).

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UIWidget;
}

class UIBlock : public host::Component {
 public:
  static constexpr float kCell = 0.72f;

  host::Ref<host::UIWidget> Top_spr;
  host::Ref<host::UIWidget> Bottom_spr;

  void OnEnable() override;
};
