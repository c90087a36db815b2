#include "ui/screens/LoopPlayer.h"

#include "host/view/Animator.h"
#include "host/view/ParticleSystem.h"

void LoopPlayer::Start() { StartCoroutine(Loop()); }

host::Routine LoopPlayer::Loop() {
  for (;;) {
    if (host::ParticleSystem* p = particle.get()) p->Play();
    if (host::Animator* a = animator.get()) a->Play("page", -1, 0);
    co_await host::Seconds(PlayTime);
  }
}
