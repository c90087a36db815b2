#pragma once
// PanelManager: the catalogue of layer kinds (interim form until the layer model lands).
#include "board/layers/Panel.h"
class PanelManager : public host::Component {
 public:
  static PanelManager* Instance() { return nullptr; }
  Panel* GetPanelInfo(PanelType) { return nullptr; }
};
