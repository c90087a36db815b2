#pragma once
// BottleCagePanel: a bottle cage, opened only by keys (never hit by the layer burst). Each key burst
// sends a copy of the key flying into every cage; the cage takes its hit when the copy lands.

#include "board/layers/Panel.h"
#include "frame/BoardEnums.h"
#include "host/core/Routine.h"

class Item;

class BottleCagePanel : public Panel {
 public:
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void MissionApply() override { Report(MissionType::OrderN, MissionKind::Bottle); }
  void OnDisable() override;

  // A key burst on the board: one hit on this cage when the key's copy lands.
  void BottleBrust(Item* key);

 private:
  // Hits still flying towards this cage; each holds one unit of the cell's PanelBrustingCount.
  int m_InFlight = 0;

  host::Routine Co_BottleBrust(ColorType color, Board* keyBoard);
};
