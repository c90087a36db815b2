#pragma once
// IceCagePanel: an ice cage that keeps its piece in place until it breaks.

#include "board/layers/Panel.h"

class IceCagePanel : public Panel {
 public:
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;
  void MissionApply() override { Report(MissionType::OrderN, MissionKind::IceCage); }
};
