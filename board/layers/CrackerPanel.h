#pragma once
// CrackerPanel: a cracker of one colour (its Defence in the stage file names the colour). It breaks
// at once on a direct hit or beside a burst piece of its colour; other hits leave it.

#include "board/layers/Panel.h"

class CrackerPanel : public Panel {
 public:
  ColorType m_Color = ColorType::None;

  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;
  void MissionApply() override { Report(MissionType::OrderN, MissionKind::Cracker); }
  // Rnd draws one of the stage's colours.
  void SetColorSprite(int def);
};
