#pragma once
// Collider2D: the 2D shapes the pointer hits, in the object's own transform (so they move, turn
// and scale with it). BoxCollider2D is a rectangle of `size` centred on `offset`; CircleCollider2D
// a circle of `radius` around `offset` (an ellipse under a non-uniform scale).
//
// Input (Input.h) hit-tests the colliders of active objects whose component is enabled. Among the
// colliders under the pointer through the UI camera the highest `depth` wins (the UI toolkit sets
// it from panel and widget depth); through the play-field camera the one nearest the viewer
// (smallest world z) wins. Remaining ties go to the collider enabled last. A subclass that
// overrides OnEnable or OnDisable calls the base.

#include "host/core/Component.h"

namespace host {

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  // Order among UI colliders: higher is in front.
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // True when the world point (x, y, taken at the object's z) lies inside the shape.
  bool OverlapPoint(Vector2 world) const;
  // The shape's centre in world space.
  Vector3 worldCenter() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // True when a point in the object's local space lies inside the shape.
  virtual bool ContainsLocal(Vector2 local) const = 0;

 private:
  Vector2 offset_{};
  int depth_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

 protected:
  bool ContainsLocal(Vector2 local) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

 protected:
  bool ContainsLocal(Vector2 local) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace host
