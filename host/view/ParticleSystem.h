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
//
// Emission begins `startDelay` seconds after Play, so a non-looping system lives startDelay +
// duration + startLifetime. The rest describes the look for the renderer: particles are emitted at
// `emissionRate` a second (plus `burst` at once when emission begins), at most `maxParticles` alive,
// spread over the shape's radius times `shapeScale`; each shows a frame of a sheet of sprites named
// "<sprite>_<k>" (k from 0), chosen from frameOverTime (a fraction of the sheet, constant or random
// between frameOverTimeMin and frameOverTimeMax per particle) plus startFrame, clamped to the sheet;
// size and opacity follow their curves over the particle's normalised age (an empty curve leaves
// them as they are). The renderer draws with its own random source, never the game's.

#include <string>

#include "host/core/Component.h"
#include "host/view/AnimationCurve.h"
#include "host/view/BlendMode.h"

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
  float startDelay() const { return startDelay_; }
  void SetStartDelay(float seconds) { startDelay_ = seconds; }

  // Look.
  struct TextureSheet {
    bool enabled = false;
    int frames = 1;              // sprites in the sheet
    bool randomFrame = false;    // a random fraction between min and max per particle
    float frameOverTimeMin = 0;  // the constant, or the random range's low end
    float frameOverTimeMax = 0;
    float startFrame = 0;  // added to the frame, in frames
  };
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }
  TextureSheet& textureSheet() { return sheet_; }
  const TextureSheet& textureSheet() const { return sheet_; }
  // The sheet frame (0 .. frames - 1) a particle drawing `random` (0..1) shows.
  int SheetFrame(float random) const;
  BlendMode blendMode() const { return blend_; }
  void SetBlendMode(BlendMode mode) { blend_ = mode; }
  Vector3 shapeScale() const { return shapeScale_; }
  void SetShapeScale(Vector3 scale) { shapeScale_ = scale; }
  float shapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius) { shapeRadius_ = radius; }
  // Units a particle travels a second, outwards from where it was emitted.
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float emissionRate() const { return rate_; }
  void SetEmissionRate(float perSecond) { rate_ = perSecond; }
  int burst() const { return burst_; }
  void SetBurst(int count) { burst_ = count; }
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count; }
  AnimationCurve& sizeOverLifetime() { return sizeCurve_; }
  const AnimationCurve& sizeOverLifetime() const { return sizeCurve_; }
  AnimationCurve& alphaOverLifetime() { return alphaCurve_; }
  const AnimationCurve& alphaOverLifetime() const { return alphaCurve_; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  // Emitting, or particles left from emission that could still be alive.
  bool IsAlive() const { return playing_ || aliveFor_ > 0; }
  // Seconds since Play (the start delay included).
  float time() const { return time_; }
  // Seconds since emission began; negative during the start delay.
  float emissionTime() const { return time_ - startDelay_; }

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
  float startDelay_ = 0;
  std::string sprite_ = "fx_dot";
  TextureSheet sheet_;
  BlendMode blend_ = BlendMode::Normal;
  Vector3 shapeScale_{1, 1, 1};
  float shapeRadius_ = 0;
  float startSpeed_ = -1;  // below zero: the size-led spread of a plain dot burst
  float rate_ = 24;
  int burst_ = 0;
  int maxParticles_ = 64;
  AnimationCurve sizeCurve_;
  AnimationCurve alphaCurve_;
  int sortingOrder_ = 0;

  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float aliveFor_ = 0;  // seconds the last emitted particle may still live after emission ended
};

}  // namespace host
