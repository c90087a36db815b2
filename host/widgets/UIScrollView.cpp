/*
 * Moves a panel's object under the pointer, then by momentum, then by a spring back to its bounds.
 * Press and Drag feed a smoothed velocity, which LateUpdate spends once the pointer is released.
 * Direct moves go through MoveRelative, which keeps the clip region in place and tells the onMove
 * listeners. The corrections come from ConstrainOffset, which compares the measured content with
 * the panel's clip rectangle.
 */
#include "host/widgets/UIScrollView.h"

#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/view/Camera.h"
#include "host/widgets/SpringPanel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIWidget.h"

namespace host {
namespace {

constexpr float kStopSpeed = 1.f;  // units per second

float Fit(float min, float max, float viewMin, float viewMax, bool alignHigh) {
  if (max - min < viewMax - viewMin) return alignHigh ? viewMax - max : viewMin - min;
  if (min > viewMin) return viewMin - min;
  if (max < viewMax) return viewMax - max;
  return 0;
}

}  // namespace

UIPanel* UIScrollView::panel() const { return gameObject()->GetComponent<UIPanel>(); }

Rect UIScrollView::bounds() const {
  if (boundsFrame_ == Time::frameCount()) return bounds_;
  boundsFrame_ = Time::frameCount();
  const UIPanel* p = panel();
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (UIWidget* w : gameObject()->GetComponentsInChildren<UIWidget>()) {
    if (!w->enabled()) continue;
    for (const Vector3& c : w->worldCorners()) {
      const Vector3 l = p ? p->transform().InverseTransformPoint(c) : transform().InverseTransformPoint(c);
      // The first corner seeds the extent, so that the origin is not counted as content.
      if (!any) {
        x0 = x1 = l.x, y0 = y1 = l.y;
        any = true;
      }
      x0 = std::min(x0, l.x), x1 = std::max(x1, l.x);
      y0 = std::min(y0, l.y), y1 = std::max(y1, l.y);
    }
  }
  bounds_ = {x0, y0, x1 - x0, y1 - y0};
  return bounds_;
}

Vector3 UIScrollView::PlanePoint(Vector2 screen) const {
  const Camera* camera = Camera::ForObject(*gameObject());
  if (!camera) return {};
  const float z = transform().position().z - camera->gameObject()->transform().position().z;
  const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, z});
  // Measured in the parent's space, which stays still while this object moves; in its own space
  // each drag step would shift the point it is compared with.
  const Transform* parent = transform().parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

Vector3 UIScrollView::Axes(Vector3 v) const {
  switch (movement) {
    case Movement::Horizontal: return {v.x, 0, 0};
    case Movement::Vertical: return {0, v.y, 0};
    case Movement::Unrestricted: return {v.x, v.y, 0};
  }
  return {};
}

void UIScrollView::StopSpring() {
  if (auto* s = gameObject()->GetComponent<SpringPanel>()) s->SetEnabled(false);
}

void UIScrollView::Press(bool pressed, Vector2 screen) {
  if (pressed) {
    StopSpring();
    pressed_ = true;
    dragged_ = false;
    velocity_ = {};
    last_ = PlanePoint(screen);
    return;
  }
  if (!pressed_) return;
  pressed_ = false;
  // Runs before the release speed is set, so a ResetPosition called from it leaves the view at
  // rest.
  if (dragged_ && onDragFinished) onDragFinished();
  velocity_ = dragEffect == DragEffect::None ? Vector3{} : velocity_ * momentumAmount;
  // Let go outside the bounds: back in by spring rather than gliding further out.
  if (restrictWithinPanel && ConstrainOffset().magnitude() > 0.001f) {
    velocity_ = {};
    RestrictWithinBounds(false);
  }
}

void UIScrollView::Drag(Vector2 screen) {
  if (!pressed_) return;
  const Vector3 now = PlanePoint(screen);
  Vector3 offset = Axes(now - last_);
  last_ = now;
  if (offset.magnitude() <= 0) return;
  if (!dragged_) {
    dragged_ = true;
    if (onDragStarted) onDragStarted();
  }
  if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
    // Past the bounds the content follows at half speed.
    const Vector3 c = ConstrainOffset();
    if (c.x != 0) offset.x *= 0.5f;
    if (c.y != 0) offset.y *= 0.5f;
  }
  const float dt = Time::unscaledDeltaTime();
  // Averages in half of the newest speed, which evens out jerky input: from rest, two drags at 100
  // units per second give 50, then 75.
  velocity_ = Vector3::Lerp(velocity_, offset / dt, 0.5f);
  movedThisFrame_ = true;
  MoveRelative(offset);
}

void UIScrollView::MoveRelative(Vector3 offset) {
  transform().SetLocalPosition(transform().localPosition() + offset);
  if (UIPanel* p = panel()) p->SetClipOffset(p->clipOffset() - offset.xy());
  // A copy, so that a listener can change onMove while it runs.
  const auto moves = onMove;
  for (const auto& f : moves)
    if (f) f();
}

Vector3 UIScrollView::ConstrainOffset() const {
  const UIPanel* p = panel();
  if (!p) return {};
  const Rect b = bounds();
  // Without clipping the view is taken to be the content itself, so the offset comes out as zero.
  const Rect r = p->clips() ? p->finalClipRect() : b;
  Vector3 d{Fit(b.x, b.x + b.width, r.x, r.x + r.width, false), Fit(b.y, b.y + b.height, r.y, r.y + r.height, true), 0};
  return Axes(d);
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
  // Widgets may have moved or changed size since this frame's measurement.
  InvalidateBounds();
  const Vector3 c = ConstrainOffset();
  if (c.magnitude() <= 0.001f) return false;
  if (instant) {
    StopSpring();
    MoveRelative(c);
  } else {
    SpringPanel::Begin(gameObject(), transform().localPosition() + c, springStrength);
  }
  return true;
}

void UIScrollView::ResetPosition() {
  InvalidateBounds();
  StopSpring();
  pressed_ = false;
  velocity_ = {};
  const UIPanel* p = panel();
  if (!p) return;
  const Rect b = bounds();
  const Rect r = p->finalClipRect();
  // Content's top-left to the view's top-left.
  MoveRelative(Axes({r.x - b.x, (r.y + r.height) - (b.y + b.height), 0}));
}

void UIScrollView::LateUpdate() {
  const float dt = Time::unscaledDeltaTime();
  // While pressed, the drag itself moves the content, so no momentum is applied here.
  if (pressed_) {
    // Held still: the release speed dies away.
    if (!movedThisFrame_) velocity_ = velocity_ * std::exp(-dampenStrength * 2 * dt);
    movedThisFrame_ = false;
    return;
  }
  if (velocity_.magnitude() <= 0) return;
  MoveRelative(velocity_ * dt);
  // Exponential decay makes the slowdown independent of frame rate: at strength 9, about 41% of
  // the speed is left after 0.1 s.
  velocity_ = velocity_ * std::exp(-dampenStrength * dt);
  const bool outside = restrictWithinPanel && ConstrainOffset().magnitude() > 0.001f;
  // MomentumAndSpring ends the glide as soon as the content leaves its bounds; Momentum lets it
  // run on until it is slower than kStopSpeed. Either way the spring may still be moving the
  // content when onStoppedMoving runs.
  if (velocity_.magnitude() < kStopSpeed || (outside && dragEffect == DragEffect::MomentumAndSpring)) {
    velocity_ = {};
    if (restrictWithinPanel) RestrictWithinBounds(false);
    if (onStoppedMoving) onStoppedMoving();
  }
}

}  // namespace host
