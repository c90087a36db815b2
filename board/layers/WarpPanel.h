#pragma once
// WarpInPanel, WarpOutPanel: the marks of a warp's entrance and exit; in the board's warp list, not
// on the stack. Their particles play each time a piece passes through the warp. The two differ only
// in how deep their mask stands, which WarpPanel holds.

#include "board/layers/Panel.h"

namespace host {
class ParticleSystem;
class SpriteMask;
}  // namespace host

class WarpPanel : public Panel {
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

 protected:
  // The mask stands at this depth less the mark's own local depth.
  explicit WarpPanel(float maskOffset) : maskOffset_(maskOffset) {}

 private:
  const float maskOffset_;
};

class WarpInPanel final : public WarpPanel {
 public:
  WarpInPanel() : WarpPanel(0.1f) {}
};

class WarpOutPanel final : public WarpPanel {
 public:
  WarpOutPanel() : WarpPanel(-0.001f) {}
};
