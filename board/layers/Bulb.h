#pragma once
// Bulb: a two-hit blocker that lights up after its first hit and counts for the bulb goal when it
// goes (whatever hit points the stage gives it).

#include "board/layers/Panel.h"

namespace host {
class GameObject;
}

class Bulb : public Panel {
 public:
  // Shown while the bulb is lit.
  host::GameObject* particle = nullptr;

  void Awake() override;
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override;
  void CheckSteleClear();
};
