#pragma once
// ArchedText: bends the label on its object along a curve: each character is lifted by the curve's
// value at its place across the text (times curveScale) and turned along the arc. It bends when
// shown and again on a fixed step whenever the label has changed; hidden, the label is flat again.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UILabel;
}

class ArchedText : public host::Component {
 public:
  // A key of the curve; between keys the curve eases with flat ends (smooth step).
  struct Key {
    float time = 0, value = 0;
  };
  host::Ref<host::UILabel> textComponent;
  std::vector<Key> vertexCurve{{0, 0}, {0.5f, 0.25f}, {1, 0}};
  float curveScale = 100;

  static float Evaluate(const std::vector<Key>& curve, float t);
  void UpdateCurveMesh();

  void Awake() override;
  void OnEnable() override { UpdateCurveMesh(); }
  void OnDisable() override;
  void FixedUpdate() override;
};
