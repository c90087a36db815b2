/*
 * Supplies the shape distances, colour helpers and pixel store that sprites are painted with. The
 * shape functions return a signed distance, negative inside and zero on the edge, so they can be
 * combined with min and max. The canvas keeps float colours premultiplied by alpha while layers
 * are blended over one another, and ToRgba divides the alpha out again at the end.
 */
#include "host/sdl/SpriteCanvas.h"

#include <algorithm>

namespace host::sdl {
namespace sdf {

float Circle(P2 p, float r) { return Len(p) - r; }

// The rounding stays within the half sizes: with hx = 1 and r = 0.2, the point (1, 0) still lies
// on the edge.
float Box(P2 p, float hx, float hy, float r) {
  const P2 q{std::fabs(p.x) - hx + r, std::fabs(p.y) - hy + r};
  const P2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
  return Len(outside) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Folds the plane into one side's sector and measures against that side. r reaches the corners,
// one of which points along +y; a hexagon with r = 1 gives -0.866 at its centre.
float Polygon(P2 p, float r, int n) {
  const float an = Mathf::PI / static_cast<float>(n);
  const P2 acs{std::cos(an), std::sin(an)};
  float bn = std::fmod(std::atan2(p.x, p.y), 2.f * an);
  if (bn < 0) bn += 2.f * an;
  bn -= an;
  const float l = Len(p);
  P2 q{l * std::cos(bn), l * std::fabs(std::sin(bn))};
  q = q - acs * r;
  q.y += Mathf::Clamp(-q.y, 0.f, r * acs.y);
  return Len(q) * (q.x < 0 ? -1.f : 1.f);
}

float Rhombus(P2 p, float hx, float hy) {
  const P2 q{std::fabs(p.x), std::fabs(p.y)};
  const P2 b{hx, hy};
  auto ndot = [](P2 a, P2 c) { return a.x * c.x - a.y * c.y; };
  // h picks the nearest point of the edge in the first quadrant: -1 is the corner (hx, 0), 1 the
  // corner (0, hy).
  const float h = Mathf::Clamp((-2.f * ndot(q, b) + ndot(b, b)) / Dot(b, b), -1.f, 1.f);
  const float d = Len(q - P2{0.5f * b.x * (1.f - h), 0.5f * b.y * (1.f + h)});
  return d * ((q.x * b.y + q.y * b.x - b.x * b.y) < 0 ? -1.f : 1.f);
}

float Star(P2 p, float r, float inner) {
  // Fold the plane into one tip's wedge, then measure against that tip's two edges.
  const float tip = 2.f * Mathf::PI / 5.f;
  float a = std::atan2(p.x, p.y);
  // Adding 10 pi, a whole 25 tips, keeps fmod's argument positive without shifting the angle.
  a = std::fmod(a + tip * 0.5f + 10.f * Mathf::PI, tip) - tip * 0.5f;
  const float l = Len(p);
  const P2 q{std::fabs(l * std::sin(a)), l * std::cos(a)};
  const P2 t{0, r};
  const float ai = tip * 0.5f;
  const P2 v{r * inner * std::sin(ai), r * inner * std::cos(ai)};
  const P2 e = v - t;
  const float h = Mathf::Clamp(Dot(q - t, e) / Dot(e, e), 0.f, 1.f);
  const float d = Len(q - t - e * h);
  const float side = (q.x - t.x) * e.y - (q.y - t.y) * e.x;
  return side < 0 ? d : -d;
}

float Segment(P2 p, P2 a, P2 b, float r) {
  const P2 pa = p - a, ba = b - a;
  // The floor avoids dividing by zero when a equals b; the result is then a circle round a.
  const float h = Mathf::Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f));
  return Len(pa - ba * h) - r;
}

// Exact on the outline but only approximate elsewhere: with radii 2 and 1, the point (3, 0) gives
// 0.5 though it lies 1 away. Both radii must be non-zero.
float Ellipse(P2 p, float rx, float ry) {
  const float k = Len({p.x / rx, p.y / ry});
  return (k - 1.f) * std::min(rx, ry);
}

float Spiral(P2 p, float r, float turns, float w) {
  const float l = Len(p);
  float a = std::atan2(p.y, p.x);
  if (a < 0) a += 2.f * Mathf::PI;
  const float step = r / turns;  // radius gained per turn
  float best = 1e9f;
  // Tries the arm of each turn at this angle; with r = 0.9 and 3 turns, angle 0 meets arms at 0,
  // 0.3, 0.6 and 0.9.
  for (int k = 0; k <= static_cast<int>(turns) + 1; ++k) {
    const float rr = step * (a / (2.f * Mathf::PI) + static_cast<float>(k));
    if (rr > r + step) break;
    best = std::min(best, std::fabs(l - rr));
  }
  // w is half the line's thickness, and the max cuts the arms off at radius r.
  return std::max(best - w, l - r);
}

// Turns the point backwards, (1, 0) by 90 giving (0, -1), so a shape measured at the result
// appears turned forwards.
P2 Rotate(P2 p, float degrees) {
  const float a = degrees * Mathf::Deg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

}  // namespace sdf

Color Hex(std::uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, Mathf::Clamp01(t)); }
// White takes the colour's own alpha, so mixing leaves the alpha unchanged.
Color Lighten(Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
Color Darken(Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

// The two edges must differ, or the division is by zero.
float Smoothstep(float e0, float e1, float x) {
  const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}

// pixel_ is one pixel's size in units where the shorter side spans 2, so 1/64 at 128 px.
SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixel_(2.f / static_cast<float>(std::min(width, height))),
      rgba_(static_cast<std::size_t>(width) * height * 4, 0.f) {}

void SpriteCanvas::Clear(Color c) {
  for (std::size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = c.r * c.a;
    rgba_[i + 1] = c.g * c.a;
    rgba_[i + 2] = c.b * c.a;
    rgba_[i + 3] = c.a;
  }
}

// Doesn't check x and y, so callers must stay within the canvas.
void SpriteCanvas::Blend(int x, int y, Color c, float cover) {
  float* px = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  const float a = Mathf::Clamp01(c.a * cover);
  px[0] = c.r * a + px[0] * (1 - a);
  px[1] = c.g * a + px[1] * (1 - a);
  px[2] = c.b * a + px[2] * (1 - a);
  px[3] = a + px[3] * (1 - a);
}

std::vector<std::uint8_t> SpriteCanvas::ToRgba() const {
  std::vector<std::uint8_t> out(rgba_.size());
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  for (std::size_t i = 0; i < rgba_.size(); i += 4) {
    const float a = rgba_[i + 3];
    // Nearly transparent pixels get black instead of a division by almost zero. Full red at half
    // cover is stored as 0.5 and comes out as 255 with alpha 128.
    const float inv = a > 1e-6f ? 1.f / a : 0.f;
    out[i] = byte(rgba_[i] * inv);
    out[i + 1] = byte(rgba_[i + 1] * inv);
    out[i + 2] = byte(rgba_[i + 2] * inv);
    out[i + 3] = byte(a);
  }
  return out;
}

}  // namespace host::sdl
