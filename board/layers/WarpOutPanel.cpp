/*
 * Caches the particles and mask found under the mark, sets the mask's depth at Init, and starts
 * the particles on PlayEffect unless they are already running.
 */
#include "board/layers/WarpOutPanel.h"

#include "host/core/GameObject.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteMask.h"

void WarpOutPanel::Awake() {
  Panel::Awake();
  Particle = GetComponentInChildren<host::ParticleSystem>(true);
  m_mask = GetComponentInChildren<host::SpriteMask>(true);
}

void WarpOutPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(def);
  if (m_mask) {
    host::Vector3 p = m_mask->transform().localPosition();
    // Cancels the mark's own depth, so both local depths add up to -0.001: a mark at 0.5 puts its
    // mask at -0.501.
    p.z = -(transform().localPosition().z + 0.001f);
    m_mask->transform().SetLocalPosition(p);
  }
}

void WarpOutPanel::PlayEffect() {
  if (Particle && !Particle->isPlaying()) Particle->Play();
}
