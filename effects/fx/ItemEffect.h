#pragma once
// ItemEffect: the default swap and burst effect of a piece (template "PF_DefaultEffect"). The swap
// shines for 1 s; the burst plays its ring (and powder for style bit 1, flash for bit 2) for 1.5 s;
// then the copy returns to the pool.

#include "host/core/Component.h"
#include "host/core/Math.h"

namespace host {
class GameObject;
class ParticleSystem;
}  // namespace host

class ItemEffect : public host::Component {
 public:
  host::ParticleSystem* Shine = nullptr;
  host::ParticleSystem* Ring = nullptr;
  host::ParticleSystem* Powder = nullptr;
  host::ParticleSystem* Flash = nullptr;

  void SwitchEffect(host::GameObject* target);
  void SwitchEffect(float x, float y, float z);
  void DefaultBrustEffect(float x, float y, float z, int flags);
  void Reset(float x, float y, float z);
  void Restore();

  void Awake() override;
  void Update() override;

 private:
  float m_ReturnIn = -1;
};
