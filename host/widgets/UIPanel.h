#pragma once
// UIPanel: a layer of widgets drawn together. Every widget belongs to the nearest panel above it
// (its own object first).
//
// Depth: panels draw in depth order (then in the order they were enabled); inside a panel the
// widgets draw by their own depth. The pointer meets widgets in the same order from the front: a
// widget of a deeper panel is in front of every widget of a shallower one, whatever their own
// depths, so a window's panel takes every press over it.
//
// Clipping: with Clipping::Clip the panel shows only what lies inside its clip region, a rectangle
// (centre and size, in the panel's local units) moved by clipOffset; what lies outside is neither
// drawn nor pressed. A scroll view moves the panel and shifts clipOffset back by as much, so the
// region stays where it is on screen while the content slides. A clipping panel inside another
// clips by both.
//
// Alpha multiplies the alpha of every widget in the panel and of panels inside it.

#include <vector>

#include "host/core/Component.h"

namespace host {

class UIWidget;

class UIPanel : public Component {
 public:
  enum class Clipping { None, Clip };

  ~UIPanel() override;

  int depth() const { return depth_; }
  void SetDepth(int depth);
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  // alpha × the alpha of the panels above.
  float finalAlpha() const;

  Clipping clipping() const { return clipping_; }
  void SetClipping(Clipping clipping);
  // Centre x, y and size of the clip region, in local units, before the offset.
  Rect baseClipRegion() const { return baseClip_; }
  void SetBaseClipRegion(Vector2 center, Vector2 size);
  Vector2 clipOffset() const { return clipOffset_; }
  void SetClipOffset(Vector2 offset);
  // The clip region as a lower-left rectangle in local units, offset applied.
  Rect finalClipRect() const;
  bool clips() const { return clipping_ == Clipping::Clip; }

  // The panel above this one, or null.
  UIPanel* parentPanel() const;
  // True when the world point is inside the clip region of this panel and of every clipping
  // panel above it (always, for panels that do not clip).
  bool IsVisible(Vector3 world) const;
  // The four world corners (lower left, upper left, upper right, lower right) of the clip region;
  // for a panel that does not clip, those of the UI root's screen, or of a 0-sized region.
  void GetWorldCorners(Vector3 out[4]) const;

  // Enabled widgets whose panel is this one.
  std::vector<UIWidget*> widgets() const;
  // Order among panels of equal depth: later enabled is in front.
  std::uint64_t order() const { return order_; }

  // The enabled panel an object belongs to (its own first, then the nearest above), or null.
  static UIPanel* Find(const Transform& t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  int depth_ = 0;
  float alpha_ = 1;
  Clipping clipping_ = Clipping::None;
  Rect baseClip_{0, 0, 300, 200};
  Vector2 clipOffset_{};
  std::uint64_t order_ = 0;
};

}  // namespace host
