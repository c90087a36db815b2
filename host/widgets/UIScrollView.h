#pragma once
// UIScrollView: lets the player drag the content of a clipping panel (on the same object) along
// one axis or both. Dragging moves the panel's object and shifts its clip offset back by as much,
// so the clip region stays put on screen while the content slides under it (keep the panel's
// object unscaled and unturned).
//
// Presses and drags reach the scroll view through UIDragScrollView components on the content (or
// on a background): Press(true) when the pointer goes down, Drag as it moves, Press(false) when it
// is released. On release the content keeps moving with the drag's speed, slowing down (Momentum),
// and, when restrictWithinPanel is set, springs back inside its bounds (MomentumAndSpring drags
// past the bounds at half speed). Bounds are those of every enabled widget under the scroll view's
// object; give a long list a sizing widget as tall as the whole list.
//
// onMove runs after every move (the wrapping list re-uses its rows there). Movement runs in
// unscaled time, so it goes on while the game is frozen.

#include <functional>
#include <vector>

#include "host/core/Component.h"

namespace host {

class UIPanel;

class UIScrollView : public Component {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };
  enum class DragEffect { None, Momentum, MomentumAndSpring };

  Movement movement = Movement::Vertical;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  // Speed of release relative to the default (1).
  float momentumAmount = 1;
  // How fast the momentum dies away, per second.
  float dampenStrength = 9;
  // Strength of the spring that brings the content back within bounds.
  float springStrength = 13;

  std::vector<std::function<void()>> onMove;
  std::function<void()> onDragStarted;
  std::function<void()> onDragFinished;
  std::function<void()> onStoppedMoving;

  UIPanel* panel() const;
  // Content extent in the panel's local space (lower left, size); empty with no widgets. Scrolling
  // does not change it, so it is measured once a frame; InvalidateBounds measures it again at once.
  Rect bounds() const;
  void InvalidateBounds() { boundsFrame_ = -1; }
  bool isDragging() const { return pressed_; }
  // Units per second the content moves by momentum (zero while still).
  Vector3 velocity() const { return velocity_; }

  void Press(bool pressed, Vector2 screenPosition);
  void Drag(Vector2 screenPosition);
  // Moves the content by an offset in the panel's parent space.
  void MoveRelative(Vector3 offset);
  // The move that would bring the content within bounds (content smaller than the view: to its
  // top, or its left for horizontal lists).
  Vector3 ConstrainOffset() const;
  // Brings the content within bounds, at once or by spring; false when it already was.
  bool RestrictWithinBounds(bool instant);
  // Stops any motion and puts the content at its start (top, or left).
  void ResetPosition();

  void LateUpdate() override;

 private:
  Vector3 PlanePoint(Vector2 screen) const;
  Vector3 Axes(Vector3 v) const;
  void StopSpring();

  bool pressed_ = false;
  bool dragged_ = false;
  bool movedThisFrame_ = false;
  Vector3 last_{};
  Vector3 velocity_{};
  mutable Rect bounds_{};
  mutable int boundsFrame_ = -1;
};

}  // namespace host
