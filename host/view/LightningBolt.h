#pragma once
// LightningBolt: a jagged bolt between two points, redrawn each time it is triggered (state only;
// the window build draws it over the line renderer on the same object). Each end is an object plus
// an offset, or, without an object, the offset alone as a world position. `generations` is how often
// the segment is split; `colorNumber` picks the bolt's colour from the window build's palette.

#include "host/core/Component.h"

namespace host {

class LightningBolt : public Component {
 public:
  GameObject* startObject() const { return startObject_.get(); }
  void SetStartObject(GameObject* object) { startObject_ = object; }
  GameObject* endObject() const { return endObject_.get(); }
  void SetEndObject(GameObject* object) { endObject_ = object; }
  Vector3 startPosition() const { return startPosition_; }
  void SetStartPosition(Vector3 p) { startPosition_ = p; }
  Vector3 endPosition() const { return endPosition_; }
  void SetEndPosition(Vector3 p) { endPosition_ = p; }
  int colorNumber() const { return colorNumber_; }
  void SetColorNumber(int n) { colorNumber_ = n; }
  int generations() const { return generations_; }
  void SetGenerations(int g) { generations_ = g; }

  // The two ends in world space.
  Vector3 worldStart() const { return End(startObject_, startPosition_); }
  Vector3 worldEnd() const { return End(endObject_, endPosition_); }

  // Draws a fresh bolt.
  void Trigger() { ++triggerCount_; }
  // How often the bolt was triggered.
  int triggerCount() const { return triggerCount_; }

 private:
  static Vector3 End(const Ref<GameObject>& object, Vector3 offset) {
    return object ? object->transform().position() + offset : offset;
  }

  Ref<GameObject> startObject_;
  Ref<GameObject> endObject_;
  Vector3 startPosition_{};
  Vector3 endPosition_{};
  int colorNumber_ = 0;
  int generations_ = 6;
  int triggerCount_ = 0;
};

}  // namespace host
