#pragma once
// BreadPanel: a bread block that takes the place of the piece, one to five hit points.

#include "board/layers/Panel.h"

class BreadPanel : public Panel {
 public:
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;
  void MissionApply() override { Report(MissionType::OrderN, MissionKind::Bread); }
};
