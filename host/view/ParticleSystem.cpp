/*
 * Tracks with flags and timers whether an emitter is emitting or could still have live particles.
 * Play, Stop and Clear set that state, through ForEach when children are included. Update then
 * moves the timers on through Advance.
 */
#include "host/view/ParticleSystem.h"

#include "host/core/Time.h"

namespace host {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p.playing_) return;
    p.playing_ = true;
    p.emitting_ = true;
    p.time_ = 0;
    p.aliveFor_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    // Only a system still emitting gets a full lifetime, so a second Stop does not extend the
    // first.
    if (p.emitting_) p.aliveFor_ = p.startLifetime_;
    p.playing_ = false;
    p.emitting_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    p.aliveFor_ = 0;
    // A system that has stopped emitting but was still playing out its particles is done.
    if (!p.emitting_) p.playing_ = false;
  });
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) {
    // Without this, Play would return early for a system marked as playing and not restart its
    // timers.
    playing_ = false;
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  playing_ = emitting_ = false;
  aliveFor_ = 0;
}

void ParticleSystem::Update() { Advance(unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Advance(float dt) {
  if (emitting_) {
    time_ += dt;
    if (!loop_ && time_ >= duration_) {
      emitting_ = false;
      // Takes off the overshoot: with duration 5, lifetime 5 and time 5.2, 4.8 seconds remain.
      aliveFor_ = startLifetime_ - (time_ - duration_);
      if (aliveFor_ <= 0) playing_ = false;
    }
    return;
  }
  if (aliveFor_ > 0) {
    time_ += dt;
    aliveFor_ -= dt;
    if (aliveFor_ <= 0) {
      aliveFor_ = 0;
      playing_ = false;
    }
  }
}

}  // namespace host
