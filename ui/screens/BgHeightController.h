#pragma once
// BgHeightController: on its first frame sets the background sprite's top and bottom anchor
// offsets (0 and −300); on a screen taller than 1.8 × its width it moves the background object to
// (0, −70, 0) and lowers the bottom offset to −380.

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UIWidget;
}

class BgHeightController : public host::Component {
 public:
  host::Ref<host::UIWidget> _sprite;
  host::Ref<host::GameObject> m_background;

  void Start() override;
};
