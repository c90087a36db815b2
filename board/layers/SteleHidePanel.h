#pragma once
// SteleHidePanel: a cover over one cell of a stele; when its last hit lands the stele under it is
// tested for being found.

#include "board/layers/Panel.h"

class SteleHidePanel : public Panel {
 public:
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;
  void CheckSteleClear();
};
