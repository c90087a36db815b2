#pragma once
// JamPanel: jam under the piece; it spreads with the bursts of a jam cell and stays for the stage.
// Defence -1: the layer burst never reaches it.

#include "board/layers/Panel.h"

class JamPanel : public Panel {
 public:
  void Create() override;
  void MissionApply() override { Report(MissionType::Jam, MissionKind::Jam); }
};
