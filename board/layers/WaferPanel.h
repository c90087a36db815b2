#pragma once
// WaferPanel: a wafer floor under the piece, worn down by the bursts of its cell.

#include "board/layers/Panel.h"

class WaferPanel : public Panel {
 public:
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;
  void MissionApply() override { Report(MissionType::Wafer, MissionKind::Wafer); }
};
