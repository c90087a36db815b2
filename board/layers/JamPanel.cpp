/*
 * Shows and sounds newly made jam, and counts it for the goal.
 */
#include "board/layers/JamPanel.h"

#include "board/flow/EffectPort.h"

void JamPanel::Create() {
  const host::Vector3 at = CellPos();
  if (EffectPort* fx = EffectPort::Get()) fx->JamEffect(at.x, at.y, at.z);
  Sound("icecream_grows");
  MissionApply();
}
