#pragma once
// SpriteCanvas: the CPU surface the sprite book paints on, and the signed-distance shapes it paints.
//
// Coordinates are normalised: x and y run from -1 to 1 across the canvas's shorter side, y up, the
// centre at 0, 0. A shape is a signed distance in those units (negative inside); Fill covers each
// pixel by its analytic coverage (half a pixel of ramp either side of the edge), so every edge is
// anti-aliased without supersampling. `soft` widens the ramp for shadows and glows. Colours are
// straight alpha in; the canvas keeps premultiplied floats and hands out straight 8-bit RGBA.

#include <cmath>
#include <cstdint>
#include <vector>

#include "host/core/Math.h"

namespace host::sdl {

struct P2 {
  float x = 0, y = 0;
  constexpr P2 operator+(P2 o) const { return {x + o.x, y + o.y}; }
  constexpr P2 operator-(P2 o) const { return {x - o.x, y - o.y}; }
  constexpr P2 operator*(float s) const { return {x * s, y * s}; }
};
inline float Dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
inline float Len(P2 a) { return std::sqrt(Dot(a, a)); }

// Shapes, each a signed distance at p.
namespace sdf {
float Circle(P2 p, float r);
// Rounded rectangle of half size (hx, hy) and corner radius r.
float Box(P2 p, float hx, float hy, float r);
// Regular polygon with n corners on a circle of radius r, one corner straight up.
float Polygon(P2 p, float r, int n);
// Rhombus of half diagonals (hx, hy).
float Rhombus(P2 p, float hx, float hy);
// Five-pointed star of outer radius r; inner radius r * inner.
float Star(P2 p, float r, float inner);
// Capsule from a to b of radius r.
float Segment(P2 p, P2 a, P2 b, float r);
// Axis-aligned ellipse (approximate distance, exact edge).
float Ellipse(P2 p, float rx, float ry);
// Archimedean spiral stroke of `turns` turns out to radius r, stroke half width w.
float Spiral(P2 p, float r, float turns, float w);
// p turned by `degrees` counter-clockwise about the origin (to turn a shape the other way).
P2 Rotate(P2 p, float degrees);
}  // namespace sdf

// Colour helpers for the palette.
Color Hex(std::uint32_t rgb, float alpha = 1.f);
Color Mix(Color a, Color b, float t);
Color Lighten(Color c, float t);
Color Darken(Color c, float t);
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
float Smoothstep(float e0, float e1, float x);

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // One pixel in normalised units.
  float pixel() const { return pixel_; }

  // Paints `paint(p, d)` (a colour, given the point and its distance) over the pixels `shape(p)`
  // covers.
  template <class Shape, class Paint>
  void Fill(Shape shape, Paint paint, float soft = 0.f) {
    const float ramp = pixel_ + soft;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const P2 p = At(x, y);
        const float d = shape(p);
        if (d > ramp) continue;
        const float cover = soft > 0 ? 1.f - Smoothstep(-ramp, ramp, d) : Mathf::Clamp01(0.5f - d / pixel_);
        if (cover <= 0) continue;
        Blend(x, y, paint(p, d), cover);
      }
  }
  // A shape in one colour.
  template <class Shape>
  void FillColor(Shape shape, Color color, float soft = 0.f) {
    Fill(
        shape, [color](P2, float) { return color; }, soft);
  }
  // Fills the whole canvas with one colour (no blending).
  void Clear(Color color);
  // Straight-alpha RGBA, 4 bytes per pixel, rows top to bottom.
  std::vector<std::uint8_t> ToRgba() const;

 private:
  P2 At(int x, int y) const { return {(x + 0.5f - width_ * 0.5f) * pixel_, (height_ * 0.5f - y - 0.5f) * pixel_}; }
  void Blend(int x, int y, Color c, float cover);

  int width_;
  int height_;
  float pixel_;
  std::vector<float> rgba_;  // premultiplied
};

}  // namespace host::sdl
