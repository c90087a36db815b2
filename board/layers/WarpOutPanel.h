#pragma once
// WarpOutPanel: the mark of a warp exit; in the board's warp list, not on the stack. Its particles
// play each time a piece passes through the warp.

#include "board/layers/Panel.h"

namespace host {
class ParticleSystem;
class SpriteMask;
}  // namespace host

class WarpOutPanel : public Panel {
 public:
  host::ParticleSystem* Particle = nullptr;
  host::SpriteMask* m_mask = nullptr;

  void Awake() override;
  void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
  void Brust(Board* arroundRoot, Callback Complete) override {
    (void)arroundRoot;
    Complete(true, this);
  }
  void PlayEffect() override;
};
