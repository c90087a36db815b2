/*
 * Shared body of both warp marks: Awake caches particles and mask, Init places the mask by
 * maskOffset_, and PlayEffect leaves particles that are already playing alone.
 */
#include "board/layers/WarpPanel.h"

#include "host/core/GameObject.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteMask.h"

void WarpPanel::Awake() {
  Panel::Awake();
  Particle = GetComponentInChildren<host::ParticleSystem>(true);
  m_mask = GetComponentInChildren<host::SpriteMask>(true);
}

void WarpPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(def);
  if (m_mask) {
    host::Vector3 p = m_mask->transform().localPosition();
    // Mark and mask depths add up to maskOffset_: with the mark at 0.5, an offset of 0.1 gives
    // -0.4 and -0.001 gives -0.501.
    p.z = maskOffset_ - transform().localPosition().z;
    m_mask->transform().SetLocalPosition(p);
  }
}

void WarpPanel::PlayEffect() {
  if (Particle && !Particle->isPlaying()) Particle->Play();
}
