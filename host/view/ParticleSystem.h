#pragma once
// ParticleSystem: the state of a particle emitter (no particles are simulated headless).
//
// Play starts emitting (a system already playing goes on); it emits for `duration` seconds, or for
// ever when looping. isPlaying holds from Play until emission ends and the last particle could have
// lived out its `startLifetime`, so a non-looping system stops by itself after duration + lifetime.
// Stop ends emission at once (isPlaying turns false; IsAlive stays true for one more lifetime);
// Clear drops the particles. Time is scaled time unless useUnscaledTime. With playOnAwake the
// system plays each time its object becomes active; deactivation stops and clears it. Play, Stop
// and Clear reach the systems on child objects too unless told otherwise.

#include "host/core/Component.h"

namespace host {

class ParticleSystem : public Component {
 public:
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  float startSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool useUnscaledTime() const { return unscaled_; }
  void SetUseUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  // Emitting, or particles left from emission that could still be alive.
  bool IsAlive() const { return playing_ || aliveFor_ > 0; }
  // Seconds since Play.
  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class F>
  void ForEach(bool withChildren, F f);
  void Advance(float dt);

  float duration_ = 5.f;
  bool loop_ = true;
  float startLifetime_ = 5.f;
  Color startColor_ = Color::white();
  float startSize_ = 1.f;
  bool playOnAwake_ = true;
  bool unscaled_ = false;

  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float aliveFor_ = 0;  // seconds the last emitted particle may still live after emission ended
};

}  // namespace host
