#pragma once
// UITweener and its kinds: tween components that run while enabled, as the toolkit's own
// animations on buttons and labels (the scene tweens of host/core are the game's other kind).
//
// A tweener moves a factor from 0 to 1 over `duration` seconds after `delay`, shaped by `ease`,
// and samples its kind at that factor: TweenScale (local scale), TweenAlpha (the alpha of the
// widget or panel on its object), TweenRotation (local Euler angles, lerped per axis, so turns
// beyond 360 work), TweenPosition (local position). Styles: Once stops at the end, disables itself
// and runs onFinished; Loop starts over; PingPong goes back and forth. PlayForward and PlayReverse
// enable it and set the direction; ResetToBeginning puts the factor back to the start of the
// current direction and samples there (the delay counts again); disabling stops it where it is.
// Time is unscaled unless ignoreTimeScale is cleared.

#include <functional>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Ease.h"

namespace host {

class UITweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  Style style = Style::Once;
  Ease ease = Ease::Linear;
  float duration = 1;
  float delay = 0;
  bool ignoreTimeScale = true;
  std::vector<std::function<void()>> onFinished;

  float tweenFactor() const { return factor_; }
  void SetTweenFactor(float f);
  // True when playing from 0 towards 1.
  bool forward() const { return forward_; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void ResetToBeginning();
  // Samples the current factor now.
  void Sample();

  void Update() override;

 protected:
  virtual void OnUpdate(float eased) = 0;

 private:
  float factor_ = 0;
  float waited_ = 0;
  bool forward_ = true;  // as played
  bool heading_ = true;  // where the factor goes now (a ping-pong turns it)
};

class TweenScale : public UITweener {
 public:
  Vector3 from = Vector3::one();
  Vector3 to = Vector3::one();

 protected:
  void OnUpdate(float t) override;
};

class TweenAlpha : public UITweener {
 public:
  float from = 1;
  float to = 1;

 protected:
  void OnUpdate(float t) override;
};

class TweenRotation : public UITweener {
 public:
  Vector3 from{};
  Vector3 to{};

 protected:
  void OnUpdate(float t) override;
};

class TweenPosition : public UITweener {
 public:
  Vector3 from{};
  Vector3 to{};

 protected:
  void OnUpdate(float t) override;
};

}  // namespace host
