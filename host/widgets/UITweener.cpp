/*
 * Advances a factor each frame and hands its eased value to the subclass, which writes it to a
 * transform or an alpha. Update takes the delay off first, then steps the factor, applies the
 * style at the ends and samples; SetTweenFactor and ResetToBeginning sample at once without
 * waiting for a frame.
 */
#include "host/widgets/UITweener.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIWidget.h"

namespace host {

void UITweener::SetTweenFactor(float f) {
  factor_ = Mathf::Clamp01(f);
  Sample();
}

// Keeps the factor and the time already waited, so a tween reversed midway turns back from where
// it is.
void UITweener::Play(bool forward) {
  forward_ = forward;
  heading_ = forward;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  factor_ = forward_ ? 0.f : 1.f;
  heading_ = forward_;
  waited_ = 0;
  Sample();
}

void UITweener::Sample() { OnUpdate(EvaluateEase(ease, factor_)); }

void UITweener::Update() {
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (waited_ < delay) {
    waited_ += dt;
    if (waited_ < delay) return;
    // Only the time past the delay counts: delay 0.5, 0.4 already waited and a frame of 0.2 leave
    // 0.1.
    dt = waited_ - delay;
  }
  const float step = duration > 0 ? dt / duration : 1.f;
  float f = factor_ + (heading_ ? step : -step);
  bool finished = false;
  switch (style) {
    case Style::Once:
      if (f >= 1 || f <= 0) {
        f = Mathf::Clamp01(f);
        finished = true;
      }
      break;
    case Style::Loop:
      // Carries the overshoot over: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
      if (f > 1) f -= std::floor(f);
      if (f < 0) f -= std::floor(f);
      break;
    case Style::PingPong:
      if (f > 1) {
        // Reflects the overshoot: 1.2 becomes 0.8. The clamp below catches larger steps, such as
        // 2.5, which reflects to -0.5.
        f = 2 - f;
        heading_ = false;
      } else if (f < 0) {
        f = -f;
        heading_ = true;
      }
      f = Mathf::Clamp01(f);
      break;
  }
  factor_ = f;
  Sample();
  if (!finished) return;
  // Disabled before the handlers run, so a handler that calls Play leaves the tween enabled.
  SetEnabled(false);
  const Ref<UITweener> self(this);
  const auto calls = onFinished;
  for (const auto& c : calls) {
    if (!self) break;
    if (c) c();
  }
}

void TweenScale::OnUpdate(float t) { transform().SetLocalScale(Vector3::Lerp(from, to, t)); }

void TweenAlpha::OnUpdate(float t) {
  const float a = Mathf::LerpUnclamped(from, to, t);
  if (auto* w = gameObject()->GetComponent<UIWidget>())
    w->SetAlpha(a);
  else if (auto* p = gameObject()->GetComponent<UIPanel>())
    p->SetAlpha(a);
}

void TweenRotation::OnUpdate(float t) { transform().SetLocalEulerAngles(Vector3::Lerp(from, to, t)); }

void TweenPosition::OnUpdate(float t) { transform().SetLocalPosition(Vector3::Lerp(from, to, t)); }

}  // namespace host
