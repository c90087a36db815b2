#include "ui/screens/ArchedText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/widgets/UILabel.h"

float ArchedText::Evaluate(const std::vector<Key>& curve, float t) {
  if (curve.empty()) return 0;
  if (t <= curve.front().time) return curve.front().value;
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const Key& a = curve[i - 1];
    const Key& b = curve[i];
    if (t > b.time) continue;
    const float span = b.time - a.time;
    const float u = span > 0 ? (t - a.time) / span : 1.f;
    return a.value + (b.value - a.value) * u * u * (3 - 2 * u);
  }
  return curve.back().value;
}

void ArchedText::Awake() { textComponent = GetComponent<host::UILabel>(); }

void ArchedText::UpdateCurveMesh() {
  host::UILabel* label = textComponent.get();
  if (!label) return;
  std::vector<host::UILabel::Glyph> glyphs = label->RebuildGlyphs();
  if (glyphs.empty()) return;
  float minX = glyphs.front().v[0].x, maxX = glyphs.front().v[2].x;
  for (const auto& g : glyphs) {
    minX = std::min(minX, g.v[0].x);
    maxX = std::max(maxX, g.v[2].x);
  }
  const float w = maxX - minX;
  if (w <= 0) return;
  for (auto& g : glyphs) {
    const host::Vector3 mid{(g.v[0].x + g.v[2].x) / 2, g.baseline, 0};
    const float x0 = (mid.x - minX) / w;
    const float x1 = x0 + 0.0001f;
    const float y0 = Evaluate(vertexCurve, x0) * curveScale;
    const float y1 = Evaluate(vertexCurve, x1) * curveScale;
    float tx = w * 0.0001f, ty = y1 - y0;
    const float len = std::sqrt(tx * tx + ty * ty);
    if (len > 0.00001f) {
      tx /= len;
      ty /= len;
    } else {
      tx = ty = 0;
    }
    const float alpha = std::acos(std::clamp(tx, -1.f, 1.f)) * 180.f / std::numbers::pi_v<float>;
    const float degrees = y1 - y0 > 0 ? alpha : 360.f - alpha;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    for (host::Vector3& v : g.v) {
      const float x = v.x - mid.x, y = v.y - mid.y;
      v = {c * x - s * y + mid.x, s * x + c * y + y0 + mid.y, v.z};
    }
  }
  label->SetGlyphs(std::move(glyphs));
}

void ArchedText::OnDisable() {
  if (host::UILabel* label = textComponent.get()) label->RebuildGlyphs();
}

void ArchedText::FixedUpdate() {
  if (host::UILabel* label = textComponent.get(); label && label->havePropertiesChanged()) UpdateCurveMesh();
}
