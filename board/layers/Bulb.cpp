/*
 * Takes two hits from unlit to lit to gone, whatever def says, and reports the goal itself on the
 * second.
 */
#include "board/layers/Bulb.h"

#include "board/cells/Board.h"
#include "board/flow/MissionManager.h"
#include "host/core/GameObject.h"

void Bulb::Awake() {
  Panel::Awake();
  if (host::Transform* light = transform().Find("light")) particle = light->gameObject();
}

void Bulb::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  Defence = 2;
  SetSprite(2);
  if (particle) particle->SetActive(false);
}

void Bulb::Brust(Board*, Callback Complete) {
  Defence -= 1;
  SetSprite(Defence);
  Sound("defense_destroy");
  // Lit only between the hits: 2 to 1 switches the light on, 1 to 0 switches it off.
  if (particle) particle->SetActive(Defence == 1);
  if (Defence == 0) CheckSteleClear();
  Complete(true, this);
}

void Bulb::CheckSteleClear() { Report(MissionType::OrderN, MissionKind::Bulb); }
