#pragma once
// LineRenderer: a polyline with a width and colour that run from its first point to its last
// (state only). Points are in world space, or in the object's space when useWorldSpace is false.

#include <vector>

#include "host/core/Component.h"

namespace host {

class LineRenderer : public Component {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or drops the last points.
  void SetPositionCount(int count) { positions_.resize(count > 0 ? count : 0); }
  // Index outside 0..positionCount-1 reads the origin and writes nothing.
  Vector3 GetPosition(int index) const { return InRange(index) ? positions_[index] : Vector3{}; }
  void SetPosition(int index, Vector3 p) {
    if (InRange(index)) positions_[index] = p;
  }
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

 private:
  bool InRange(int index) const { return index >= 0 && index < positionCount(); }

  std::vector<Vector3> positions_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  int sortingOrder_ = 0;
  bool useWorldSpace_ = true;
};

}  // namespace host
