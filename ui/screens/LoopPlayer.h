#pragma once
// LoopPlayer: plays its particle effect (and the animator's "page" state, when there is an
// animator) on its first frame and then every PlayTime seconds.

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

namespace host {
class Animator;
class ParticleSystem;
}  // namespace host

class LoopPlayer : public host::Component {
 public:
  host::Ref<host::ParticleSystem> particle;
  host::Ref<host::Animator> animator;
  float PlayTime = 10;

  void Start() override;

 private:
  host::Routine Loop();
};
