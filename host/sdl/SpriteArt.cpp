#include "host/sdl/SpriteArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "host/sdl/EffectArt.h"
#include "host/sdl/RewardArt.h"

namespace host::sdl {
namespace {

using Shape = std::function<float(P2)>;

// Where a motif sits on the canvas: centre and scale (1 fills the canvas's shorter side).
struct At {
  // The centre is in canvas units, where x grows to the right and y grows upwards.
  P2 c{0, 0};
  // Must not be zero, because Local divides by it.
  float s = 1;
  // Turns a canvas point into the motif's own coordinates. With centre (-0.3, 0.3) and scale 0.68,
  // the canvas point (0.38, 0.3) becomes (1, 0), the motif's right edge.
  P2 Local(P2 p) const { return (p - c) * (1.f / s); }
};

// A shape placed: distances stay in canvas units.
Shape Place(const Shape& shape, At at) {
  // Local stretches distances by 1 / s, so the result is multiplied back. At scale 0.62 a point
  // 0.062 outside the shape measures 0.1 locally and is returned as 0.062, which keeps outlines
  // and rims at their usual width. The shape and the placement are captured by value so the result
  // can outlive the arguments.
  return [shape, at](P2 p) { return shape(at.Local(p)) * at.s; };
}
// Moves the shape by the given vector: sampling at p - by makes the shape appear at +by.
Shape Offset(const Shape& shape, P2 by) {
  return [shape, by](P2 p) { return shape(p - by); };
}
// A positive amount pushes the edge outwards and a negative one pulls it inwards. The painters use
// the negative form to get clips that stay clear of a shape's rim.
Shape Grow(const Shape& shape, float by) {
  return [shape, by](P2 p) { return shape(p) - by; };
}
// A point is inside only when both distances are negative, hence the larger one. The first shape
// is usually the detail and the second the clip that holds it.
Shape Intersect(const Shape& a, const Shape& b) {
  return [a, b](P2 p) { return std::max(a(p), b(p)); };
}
// A point is inside when either distance is negative, hence the smaller one. The result is one
// shape, so Gloss draws a single outline around the parts instead of one around each.
Shape Unite(const Shape& a, const Shape& b) {
  return [a, b](P2 p) { return std::min(a(p), b(p)); };
}
// Negating b turns its inside out, so this keeps what is in a and not in b. The order of the
// arguments matters.
Shape Subtract(const Shape& a, const Shape& b) {
  return [a, b](P2 p) { return std::max(a(p), -b(p)); };
}
// The width is counted to each side of the radius: Ring(0.8, 0.1) covers the band from 0.7 to 0.9.
Shape Ring(float r, float w) {
  return [r, w](P2 p) { return std::fabs(sdf::Circle(p, r)) - w; };
}

const Color kWhite = Color::white();
const Color kInk = Hex(0x1b1f3b);
const Color kGold = Hex(0xffd34d);
const Color kCream = Hex(0xfff6e6);
// What PieceColor returns for a number outside 1 to 6, and the fill of icons that stand for no
// particular colour.
const Color kNeutral = Hex(0x9fb0d8);

// Indexed by colour number less one, in the order of kColourNames and of the cases in PieceShape.
// The colour wheels and the sprinkles also walk this table with a fixed modulus of 6, so a change
// of its length has to be carried there.
constexpr std::array<std::uint32_t, 6> kPieceFills = {0xe8424a, 0xf7c531, 0x4cc35a, 0x3b8ff0, 0xa25ae0, 0xf98a2c};

// The shape of each colour, in a unit cell (radius about 0.8).
Shape PieceShape(int colour) {
  // Subtracting a constant from a distance enlarges the shape and rounds its corners, which is why
  // the pointed shapes use a slightly smaller size first. A number outside 1 to 6, such as the 0
  // passed for neutral pieces, falls through to the rounded box.
  switch (colour) {
    case 1: return [](P2 p) { return sdf::Circle(p, 0.8f); };
    case 2: return [](P2 p) { return sdf::Star(p, 0.8f, 0.52f) - 0.07f; };
    case 3: return [](P2 p) { return sdf::Polygon(p, 0.76f, 6) - 0.06f; };
    case 4: return [](P2 p) { return sdf::Rhombus(p, 0.66f, 0.86f) - 0.04f; };
    // Adding 0.1 to y samples higher up, which sets the triangle 0.1 lower on the canvas.
    case 5: return [](P2 p) { return sdf::Polygon(p + P2{0, 0.1f}, 0.82f, 3) - 0.1f; };
    case 6: return [](P2 p) { return sdf::Box(p, 0.72f, 0.72f, 0.22f); };
    default: return [](P2 p) { return sdf::Box(p, 0.74f, 0.74f, 0.3f); };
  }
}

// A glossy sweet: drop shadow, dark outline, radial gradient body with a darker rim, specular.
void Gloss(SpriteCanvas& cv, const Shape& shape, Color fill, bool shadow = true) {
  // The outline is measured in pixels, so it keeps its thickness in pixels on a small or a large
  // canvas.
  const float px = cv.pixel();
  // Has to come first, since everything after it covers it. The offset puts it slightly right of
  // and below the body.
  if (shadow) cv.FillColor(Offset(shape, {0.03f, -0.07f}), {0, 0, 0, 0.32f}, 0.07f);
  // The outline is a whole enlarged copy in a dark colour. The body painted next covers all but
  // its border of about 2.2 pixels.
  cv.FillColor(Grow(shape, 2.2f * px), Darken(fill, 0.45f));
  const Color light = Lighten(fill, 0.5f);
  const Color rim = Darken(fill, 0.22f);
  // The colour function receives both the point and its distance d to the edge: the point drives
  // the radial gradient and the distance drives the rim.
  cv.Fill(shape, [=](P2 p, float d) {
    // Zero at the highlight's centre in the upper left and 1 at a distance of 0.85 from it. At the
    // canvas centre the length is about 0.51, so t is about 0.6 and the colour is some 60% of the
    // way from light to fill.
    const float t = Len(p - P2{-0.32f, 0.4f}) / 0.85f;
    // The rim colour begins 0.16 inside the edge and is complete at the edge; at d = -0.08 it is
    // half mixed in.
    return Mix(Mix(light, fill, t), rim, Smoothstep(-0.16f, 0.f, d));
  });
  // The highlight sits at a fixed place on the canvas and does not follow the shape, so it must be
  // clipped to whatever shape is being painted.
  const Shape spec = [](P2 p) { return sdf::Ellipse(sdf::Rotate(p - P2{-0.26f, 0.36f}, 35), 0.3f, 0.15f); };
  // Clipping to a copy shrunk by 0.07 keeps the highlight off the darker rim even where the shape
  // is narrow.
  cv.FillColor(Intersect(spec, Grow(shape, -0.07f)), {1, 1, 1, 0.35f});
  cv.FillColor(Intersect([](P2 p) { return sdf::Circle(p - P2{-0.4f, 0.46f}, 0.06f); }, shape), {1, 1, 1, 0.7f});
}

// Scales about the canvas centre; Place keeps the distances in canvas units.
Shape Scaled(const Shape& shape, float s) { return Place(shape, {{0, 0}, s}); }

// Paints three parallel bars, running along x when horizontal is true and along y otherwise. Both
// the bars and their shadows are limited to the clip, so callers pass a shape slightly smaller
// than the piece to leave its rim showing.
void Stripes(SpriteCanvas& cv, const Shape& clip, bool horizontal) {
  for (float o : {-0.28f, 0.f, 0.28f}) {
    // The bars end at 0.9, beyond the usual piece radius of about 0.8, so it is the clip that
    // shapes their ends.
    const P2 a = horizontal ? P2{-0.9f, o} : P2{o, -0.9f};
    const P2 b = horizontal ? P2{0.9f, o} : P2{o, 0.9f};
    const Shape bar = [a, b](P2 p) { return sdf::Segment(p, a, b, 0.06f); };
    // Each bar's shadow goes down before the bar itself and is cut by the same clip, so it never
    // falls outside the piece.
    cv.FillColor(Intersect(Offset(bar, {0.015f, -0.02f}), clip), {0, 0, 0, 0.25f});
    cv.FillColor(Intersect(bar, clip), {1, 1, 1, 0.95f});
  }
}

// The radius is split into a core of 0.4 r and a soft edge of 0.6 r, so that together they reach
// r.
void Glow(SpriteCanvas& cv, P2 at, float r, Color c) {
  cv.FillColor([at, r](P2 p) { return sdf::Circle(p - at, r * 0.4f); }, c, r * 0.6f);
}

// The halo is 1.6 times as wide as the star and has to be painted before it.
void Spark(SpriteCanvas& cv, P2 at, float r) {
  Glow(cv, at, r * 1.6f, {1.f, 0.9f, 0.5f, 0.8f});
  cv.FillColor([at, r](P2 p) { return sdf::Star(p - at, r, 0.4f); }, Hex(0xfff3b0));
}

// The kinds painted over a piece.
enum class Mark { None, LineX, LineY, Cross, Bomb, Butterfly, BonusCross, BonusBomb };

// The colour number picks only the silhouette and the fill is passed separately, so the goal icons
// can paint the shape for 0 in a neutral tone. The bonus marks share the case of their ordinary
// counterpart and gain a gold ring at the end.
void PaintPiece(SpriteCanvas& cv, int colour, Mark mark, Color fill) {
  const Shape shape = PieceShape(colour);
  switch (mark) {
    case Mark::None: Gloss(cv, shape, fill); break;
    case Mark::LineX:
    case Mark::LineY:
      Gloss(cv, shape, fill);
      // The clip is pulled in by 0.08 so the stripes stop short of the rim and the piece's outline
      // stays readable.
      Stripes(cv, Grow(shape, -0.08f), mark == Mark::LineX);
      break;
    case Mark::Cross:
    case Mark::BonusCross:
      // This glow lies behind the piece and shows around it; the smaller one at the end of the
      // case lies on top of the stripes and brightens their crossing.
      Glow(cv, {0, 0}, 1.1f, {1, 1, 1, 0.55f});
      Gloss(cv, shape, fill, false);
      Stripes(cv, Grow(shape, -0.08f), true);
      // Painted second, so the vertical bars and their shadows pass over the horizontal ones.
      Stripes(cv, Grow(shape, -0.08f), false);
      Glow(cv, {0, 0}, 0.45f, {1, 1, 1, 0.6f});
      break;
    case Mark::Bomb:
    case Mark::BonusBomb: {
      // The ring spans 0.7 to 0.9 and the piece inside is scaled to 0.62. The round piece of
      // radius 0.8 thus shrinks to about 0.5 and leaves a gap before the ring's inner edge.
      const Shape wrap = Ring(0.8f, 0.1f);
      Gloss(cv, wrap, Lighten(fill, 0.1f));
      Gloss(cv, Scaled(shape, 0.62f), fill, false);
      Spark(cv, {0.56f, 0.62f}, 0.2f);
      break;
    }
    case Mark::Butterfly: {
      // The wings replace the piece's own shape, so on a butterfly the colour is told by the fill
      // alone. Joining all four ellipses first gives them a single outline and one continuous
      // gradient.
      const Shape wings = Unite(Unite(
                                    [](P2 p) {
                                      return sdf::Ellipse(sdf::Rotate(p - P2{-0.42f, 0.22f}, -30), 0.4f, 0.3f);
                                    },
                                    [](P2 p) {
                                      return sdf::Ellipse(sdf::Rotate(p - P2{0.42f, 0.22f}, 30), 0.4f, 0.3f);
                                    }),
                                Unite(
                                    [](P2 p) {
                                      return sdf::Ellipse(sdf::Rotate(p - P2{-0.32f, -0.34f}, 30), 0.28f, 0.22f);
                                    },
                                    [](P2 p) {
                                      return sdf::Ellipse(sdf::Rotate(p - P2{0.32f, -0.34f}, -30), 0.28f, 0.22f);
                                    }));
      Gloss(cv, wings, fill);
      // Body and feelers come after the wings to cover the seam where the left and right halves
      // meet.
      cv.FillColor([](P2 p) { return sdf::Segment(p, {0, -0.45f}, {0, 0.35f}, 0.09f); }, kInk);
      cv.FillColor([](P2 p) { return sdf::Segment(p, {0, 0.35f}, {-0.22f, 0.7f}, 0.025f); }, kInk);
      cv.FillColor([](P2 p) { return sdf::Segment(p, {0, 0.35f}, {0.22f, 0.7f}, 0.025f); }, kInk);
      for (float sx : {-1.f, 1.f})
        cv.FillColor([sx](P2 p) { return sdf::Circle(p - P2{sx * 0.45f, 0.25f}, 0.08f); }, {1, 1, 1, 0.8f});
      break;
    }
  }
  if (mark == Mark::BonusCross || mark == Mark::BonusBomb) {
    cv.FillColor(Ring(0.9f, 0.055f), Darken(kGold, 0.35f));
    // The weight falls with height: near the top, at y = 0.9, it is 0.05 and almost all light; at
    // the bottom it is 0.95 and almost plain gold.
    cv.Fill(Ring(0.9f, 0.04f), [](P2 p, float) { return Mix(Lighten(kGold, 0.5f), kGold, 0.5f - p.y * 0.5f); });
  }
}

// Repeats the layers of Gloss by hand, because the body's colour depends on the angle and the
// outline is ink instead of a darker fill.
void PaintRainbow(SpriteCanvas& cv, float r = 0.8f) {
  const Shape ball = [r](P2 p) { return sdf::Circle(p, r); };
  cv.FillColor(Offset(ball, {0.03f, -0.07f}), {0, 0, 0, 0.32f}, 0.07f);
  cv.FillColor(Grow(ball, 2.2f * cv.pixel()), kInk);
  cv.Fill(ball, [r](P2 p, float d) {
    // atan2 gives an angle from minus pi to pi, so this is a share of a turn from -0.5 to 0.5. The
    // next step lifts the negative half so that a runs counter-clockwise from 0 to 1.
    float a = std::atan2(p.y, p.x) / (2 * Mathf::PI);
    if (a < 0) a += 1;
    // Six equal sectors: straight up is a = 0.25, which gives 1.5 and so entry 1. The modulus is
    // needed because a tiny negative angle plus 1 can round to exactly 1, which would otherwise
    // index entry 6.
    const Color c = Hex(kPieceFills[static_cast<int>(a * 6) % 6]);
    // The gradient's length follows the radius, so a smaller ball still runs through the same
    // range of tones.
    const float t = Len(p - P2{-0.3f, 0.35f}) / (1.8f * r);
    return Mix(Mix(Lighten(c, 0.5f), c, t), Darken(c, 0.25f), Smoothstep(-0.15f, 0.f, d));
  });
  // Laid out for a ball of radius 0.8; the loop rescales the positions for other radii.
  static constexpr std::array<P2, 9> kSprinkles = {{{-0.3f, 0.1f},
                                                    {0.2f, 0.4f},
                                                    {0.4f, -0.1f},
                                                    {-0.1f, -0.45f},
                                                    {0.05f, 0.05f},
                                                    {-0.5f, -0.2f},
                                                    {0.35f, -0.45f},
                                                    {-0.2f, 0.5f},
                                                    {0.55f, 0.25f}}};
  for (std::size_t i = 0; i < kSprinkles.size(); ++i) {
    const P2 at = kSprinkles[i] * (r / 0.8f);
    // Half of one sprinkle, turned by a further 47 degrees each time so that neighbours do not
    // line up. The length stays the same whatever the ball's radius.
    const P2 dir = sdf::Rotate({0.07f, 0}, static_cast<float>(i) * 47.f);
    cv.FillColor([at, dir](P2 p) { return sdf::Segment(p, at - dir, at + dir, 0.03f); }, {1, 1, 1, 0.9f});
  }
  cv.FillColor(
      [](P2 p) {
        return sdf::Ellipse(sdf::Rotate(p - P2{-0.26f, 0.36f}, 35), 0.3f, 0.15f);
      },
      {1, 1, 1, 0.35f});
}

// Paints a pair of eyes at plus and minus gap from the middle. The look vector is measured in eye
// radii: the pupil has 0.55 of the radius, so a look of length 0.45 or less keeps it within the
// white. The values passed here go up to 0.4.
void Eyes(SpriteCanvas& cv, float y, float gap, float r, P2 look = {0, 0}) {
  for (float sx : {-1.f, 1.f}) {
    const P2 c{sx * gap, y};
    cv.FillColor([c, r](P2 p) { return sdf::Circle(p - c, r); }, kWhite);
    cv.FillColor([c, r, look](P2 p) { return sdf::Circle(p - c - look * r, r * 0.55f); }, kInk);
    // The glint belongs to the eye and ignores look, so it stays put when the pupil moves. It is
    // painted last because it may overlap the pupil.
    cv.FillColor([c, r](P2 p) { return sdf::Circle(p - c - P2{-r * 0.25f, r * 0.3f}, r * 0.2f); }, kWhite);
  }
}

void QuestionMark(SpriteCanvas& cv, Color c) {
  const Shape hook = [](P2 p) {
    const P2 q = p - P2{0, 0.2f};
    const float arc = std::fabs(sdf::Circle(q, 0.24f)) - 0.075f;
    // This is a switch and not a distance. Plus 1 wins the max below and erases the ring in that
    // quarter; minus 1 always loses, since arc is never below -0.075, and leaves the ring as it
    // is.
    const float cut = (q.y < 0 && q.x < 0.05f) ? 1.f : -1.f;  // open at the lower left
    // The short stem is joined after the cut, so the opening does not remove it.
    return std::min(std::max(arc, cut), sdf::Segment(p, {0.05f, -0.05f}, {0.f, -0.2f}, 0.075f));
  };
  cv.FillColor(Offset(hook, {0.02f, -0.03f}), {0, 0, 0, 0.3f});
  cv.FillColor(hook, c);
  cv.FillColor([](P2 p) { return sdf::Circle(p - P2{0, -0.42f}, 0.085f); }, c);
}

void PaintDonut(SpriteCanvas& cv) {
  // The hole is part of the shape, so Gloss outlines and shades its edge too and whatever lies
  // behind shows through.
  const Shape dough = Subtract([](P2 p) { return sdf::Circle(p, 0.8f); }, [](P2 p) { return sdf::Circle(p, 0.26f); });
  Gloss(cv, dough, Hex(0xd8945a));
  // The outer edge waves between 0.61 and 0.71 in seven lobes, always inside the dough's 0.8. The
  // factor must be a whole number, or the wave would not meet itself where the angle jumps from pi
  // to minus pi. The inner radius of 0.36 leaves a band of dough showing around the hole of 0.26.
  const Shape icing =
      Subtract([](P2 p) { return sdf::Circle(p, 0.66f + 0.05f * std::sin(std::atan2(p.y, p.x) * 7.f)); },
               [](P2 p) { return sdf::Circle(p, 0.36f); });
  Gloss(cv, icing, Hex(0xff8fc0), false);
  for (int i = 0; i < 10; ++i) {
    // Ten sprinkles, 36 degrees apart, at radius 0.52: between the icing's inner edge at 0.36 and
    // its lowest outer point at 0.61.
    const P2 at = sdf::Rotate({0.52f, 0}, i * 36.f + 10.f);
    const P2 dir = sdf::Rotate({0.06f, 0}, i * 71.f);
    // There are more sprinkles than colours, so the first four colours come round a second time.
    cv.FillColor([at, dir](P2 p) { return sdf::Segment(p, at - dir, at + dir, 0.025f); }, Hex(kPieceFills[i % 6]));
  }
}

void PaintSpiral(SpriteCanvas& cv) {
  const Shape disc = [](P2 p) { return sdf::Circle(p, 0.8f); };
  Gloss(cv, disc, Hex(0xf2eaff));
  // The clip stops the spiral 0.04 short of the disc's edge, which keeps the rim unbroken.
  cv.FillColor(Intersect([](P2 p) { return sdf::Spiral(p, 0.72f, 3.f, 0.07f); }, Grow(disc, -0.04f)), Hex(0xa25ae0));
  // The spiral has covered part of the highlight that Gloss painted, so one is laid over it again.
  cv.FillColor([](P2 p) { return sdf::Ellipse(sdf::Rotate(p - P2{-0.26f, 0.36f}, 35), 0.3f, 0.15f); }, {1, 1, 1, 0.4f});
}

void PaintBear(SpriteCanvas& cv, Color jelly) {
  // Head and ears are joined before painting; glossed one by one, the outlines would cross where
  // they overlap.
  const Shape head = Unite(
      [](P2 p) {
        return sdf::Circle(p - P2{0, -0.1f}, 0.62f);
      },
      Unite(
          [](P2 p) {
            return sdf::Circle(p - P2{-0.48f, 0.42f}, 0.24f);
          },
          [](P2 p) {
            return sdf::Circle(p - P2{0.48f, 0.42f}, 0.24f);
          }));
  Gloss(cv, head, jelly);
  cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{0, -0.3f}, 0.26f, 0.19f); }, Lighten(jelly, 0.5f));
  cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{0, -0.22f}, 0.09f, 0.06f); }, kInk);
  for (float sx : {-1.f, 1.f}) cv.FillColor([sx](P2 p) { return sdf::Circle(p - P2{sx * 0.24f, 0.05f}, 0.07f); }, kInk);
}

// The uncoloured bear for the plain sprite and its goal icon. With two overloads the name alone is
// ambiguous, which is why the recipes wrap the call in a lambda.
void PaintBear(SpriteCanvas& cv) { PaintBear(cv, Hex(0xff6f61)); }

void PaintTimeBomb(SpriteCanvas& cv, Color band) {
  const Shape ball = [](P2 p) { return sdf::Circle(p - P2{0, -0.06f}, 0.72f); };
  // The fuse is painted before the ball so that its lower end, which lies inside the ball's
  // radius, is hidden. The spark later covers the other end.
  cv.FillColor([](P2 p) { return sdf::Segment(p, {0.25f, 0.55f}, {0.45f, 0.78f}, 0.06f); }, Hex(0x8a6a4a));
  Gloss(cv, ball, Hex(0x2e3150));
  // The ring is centred on the canvas while the ball sits 0.06 lower. Its top at 0.63 still fits
  // under the shrunk ball's top at 0.64, so the band remains closed; a wider ring would be cut
  // there.
  cv.FillColor(Intersect(Ring(0.56f, 0.07f), Grow(ball, -0.02f)), band);
  Spark(cv, {0.48f, 0.8f}, 0.16f);
}

void PaintChameleon(SpriteCanvas& cv, int colour, bool changing) {
  const Color fill = changing ? Lighten(PieceColor(colour), 0.35f) : PieceColor(colour);
  // The piece's own shape, so its colour reads without colour like any piece's.
  const Shape body = PieceShape(colour);
  Gloss(cv, body, fill);
  cv.FillColor(Intersect(
                   [](P2 p) {
                     return sdf::Spiral(p - P2{0.2f, -0.3f}, 0.22f, 1.6f, 0.04f);
                   },
                   Grow(body, -0.04f)),
               Darken(fill, 0.35f));
  // The eyes look right while changing and left otherwise, which tells the two states apart
  // together with the lighter fill.
  Eyes(cv, 0.04f, 0.19f, 0.12f, {changing ? 0.4f : -0.3f, 0});
  // Adds diagonal streaks to the changing look. The formula is negative where the sine is between
  // -0.3 and 0.3, which gives thin bands that repeat about every 0.35 of x + y.
  if (changing)
    cv.FillColor(Intersect([](P2 p) { return std::fabs(std::sin((p.x + p.y) * 9.f)) * 0.1f - 0.03f; }, body),
                 {1, 1, 1, 0.35f});
}

void PaintZerevOzu(SpriteCanvas& cv, int colour, bool launching) {
  const Color fill = PieceColor(colour);
  const Shape body = [](P2 p) { return sdf::Circle(p - P2{0, -0.04f}, 0.76f); };
  Gloss(cv, body, fill);
  cv.FillColor(Intersect(Ring(0.56f, 0.03f), body), {1, 1, 1, 0.5f});
  // The pupils look up when launching and slightly down at rest.
  Eyes(cv, 0.2f, 0.26f, 0.15f, {0, launching ? 0.4f : -0.2f});
  if (launching)
    cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{0, -0.3f}, 0.18f, 0.16f); }, kInk);
  else
    cv.FillColor(
        [](P2 p) {
          // A thin ring, of which the max keeps only the part below y = -0.2: the lower arc, read
          // as a smile.
          return std::max(std::fabs(sdf::Circle(p - P2{0, -0.1f}, 0.25f)) - 0.035f, p.y + 0.2f);
        },
        kInk);
}

void PaintGhost(SpriteCanvas& cv, int frame) {
  // Frame 1 stands straight and any other number gives the swayed picture. The same offset moves
  // the hem's wave to the left and the eyes to the right.
  const float sway = frame == 1 ? 0.f : 0.06f;
  const Shape sheet = [sway](P2 p) {
    const float top = sdf::Circle(p - P2{0, 0.15f}, 0.62f);
    const float skirt = sdf::Box(p - P2{0, -0.3f}, 0.62f, 0.45f, 0.05f);
    // Positive above the wavy hem and negative below it, so taking the max with its negative cuts
    // the sheet off there. The wave runs between -0.70 and -0.54 and so stays above the skirt's
    // straight lower edge at -0.75, which never shows.
    const float hem = p.y + 0.62f + 0.08f * std::sin((p.x + sway) * 14.f);
    return std::max(std::min(top, skirt), -hem);
  };
  cv.FillColor(Offset(sheet, {0.03f, -0.07f}), {0, 0, 0, 0.25f}, 0.07f);
  cv.FillColor(Grow(sheet, 2.2f * cv.pixel()), Hex(0x8d90b8));
  // The weight of the bluish tone grows downwards, so the head is whitest.
  cv.Fill(sheet, [](P2 p, float) { return Mix(kWhite, Hex(0xdfe3ff), 0.4f - p.y * 0.6f); });
  for (float sx : {-1.f, 1.f})
    cv.FillColor([sx, sway](P2 p) { return sdf::Ellipse(p - P2{sx * 0.22f + sway, 0.2f}, 0.09f, 0.14f); }, kInk);
}

void PaintKey(SpriteCanvas& cv, Color metal) {
  // Drawn around the bow's centre with the shaft to the right, from -0.3 to 0.88, and therefore
  // not centred. The placement below takes care of that.
  const Shape key = Unite(Unite(Ring(0.22f, 0.08f),
                                [](P2 p) {
                                  return sdf::Segment(p, {0.2f, 0}, {0.8f, 0}, 0.08f);
                                }),
                          Unite(
                              [](P2 p) {
                                return sdf::Segment(p, {0.58f, 0}, {0.58f, -0.24f}, 0.06f);
                              },
                              [](P2 p) {
                                return sdf::Segment(p, {0.74f, 0}, {0.74f, -0.2f}, 0.06f);
                              }));
  // Shifting by -0.22 and scaling by 1.1 brings the horizontal extent to about -0.55 to 0.75,
  // roughly centred on the canvas.
  Gloss(cv, Place(key, {{-0.22f, 0.1f}, 1.1f}), metal);
}

void PaintKey(SpriteCanvas& cv) { PaintKey(cv, kGold); }

// Kinds 1 to 3 have their own cases; 4 and any other number give the parfait.
void PaintFood(SpriteCanvas& cv, int kind) {
  switch (kind) {
    case 1: {  // cake slice
      const Shape slice = [](P2 p) { return sdf::Polygon(sdf::Rotate(p + P2{0, 0.05f}, 90), 0.8f, 3) - 0.06f; };
      Gloss(cv, slice, Hex(0xffe0a8));
      // A filling is a horizontal band given by its distance from a centre line, here y = -0.05
      // with 0.07 to each side. The band has no ends of its own, so it needs the clip to the
      // slice.
      cv.FillColor(Intersect([](P2 p) { return std::fabs(p.y + 0.05f) - 0.07f; }, slice), Hex(0xff8fc0));
      cv.FillColor([](P2 p) { return sdf::Circle(p - P2{0.05f, 0.5f}, 0.14f); }, Hex(0xe8424a));
      break;
    }
    case 2: {  // chocolate
      const Shape bar = [](P2 p) { return sdf::Box(p, 0.58f, 0.76f, 0.1f); };
      Gloss(cv, bar, Hex(0x7a4a2a));
      // Two columns by three rows of faint white squares stand for the raised segments.
      for (float x : {-0.28f, 0.28f})
        for (float y : {-0.48f, 0.f, 0.48f})
          cv.FillColor([x, y](P2 p) { return sdf::Box(p - P2{x, y}, 0.22f, 0.19f, 0.04f); }, {1, 1, 1, 0.12f});
      break;
    }
    case 3: {  // mint cake
      const Shape cake = [](P2 p) { return sdf::Box(p - P2{0, -0.1f}, 0.72f, 0.5f, 0.18f); };
      Gloss(cv, cake, Hex(0x8ee6c3));
      cv.FillColor(Intersect([](P2 p) { return std::fabs(p.y + 0.1f) - 0.06f; }, cake), Hex(0x5a3a22));
      cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{0, 0.5f}, 0.2f, 0.12f); }, kWhite);
      break;
    }
    default: {  // parfait
      const Shape glass = Unite(
          [](P2 p) {
            return sdf::Polygon(sdf::Rotate(p - P2{0, 0.1f}, 180), 0.75f, 3) - 0.05f;
          },
          [](P2 p) {
            return sdf::Segment(p, {0, -0.3f}, {0, -0.78f}, 0.06f);
          });
      Gloss(cv, glass, Hex(0xfbe7ff));
      // Two layers seen in the glass: this one spans y 0.2 to 0.4 and the next one 0 to 0.16, with
      // a strip of glass between. The shrunken clip leaves the wall of the glass visible at the
      // sides.
      cv.FillColor(Intersect([](P2 p) { return std::fabs(p.y - 0.3f) - 0.1f; }, Grow(glass, -0.06f)), Hex(0xa25ae0));
      cv.FillColor(Intersect([](P2 p) { return std::fabs(p.y - 0.08f) - 0.08f; }, Grow(glass, -0.06f)), Hex(0xf7c531));
      cv.FillColor([](P2 p) { return sdf::Circle(p - P2{0, 0.62f}, 0.13f); }, Hex(0xe8424a));
    }
  }
}

// Cracks: one more per level.
void Cracks(SpriteCanvas& cv, int level, const Shape& clip, Color c) {
  // Each entry is a line of three points. The lines are in fixed canvas places, so a crack keeps
  // its position when the next level adds another.
  static constexpr std::array<std::array<P2, 3>, 4> kCracks = {{{{{-0.6f, 0.5f}, {-0.2f, 0.1f}, {-0.3f, -0.3f}}},
                                                                {{{0.5f, 0.6f}, {0.2f, 0.2f}, {0.45f, -0.1f}}},
                                                                {{{-0.1f, -0.7f}, {0.1f, -0.3f}, {-0.05f, 0.f}}},
                                                                {{{0.7f, -0.5f}, {0.35f, -0.35f}, {0.3f, -0.7f}}}}};
  // Zero or a negative level paints nothing, and the second test keeps a level above 4 within the
  // table.
  for (int i = 0; i < level && i < 4; ++i) {
    const auto& k = kCracks[i];
    // The two strokes share the middle point and the second is a little thinner, so the crack
    // tapers. The points are captured by value.
    cv.FillColor(
        Intersect(
            [k](P2 p) { return std::min(sdf::Segment(p, k[0], k[1], 0.025f), sdf::Segment(p, k[1], k[2], 0.02f)); },
            clip),
        c);
  }
}

// The difference between levels and level is the damage: each step darkens the fill by 0.1 and
// adds one crack. With both equal the block is whole.
void PaintBlock(SpriteCanvas& cv, Color fill, int level, int levels) {
  const Shape block = [](P2 p) { return sdf::Box(p, 0.94f, 0.94f, 0.22f); };
  Gloss(cv, block, Darken(fill, 0.1f * (levels - level)), false);
  Cracks(cv, levels - level, Grow(block, -0.05f), Darken(fill, 0.6f));
}

void PaintBread(SpriteCanvas& cv, int level) {
  const Shape loaf = [](P2 p) { return sdf::Box(p, 0.9f, 0.86f, 0.3f); };
  // More levels left means a darker crust: none at level 1, 0.48 at level 5.
  Gloss(cv, loaf, Darken(Hex(0xc98a4b), 0.12f * (level - 1)), false);
  cv.FillColor(Grow(loaf, -0.16f), Hex(0xf3d9a4));
  // Cracks appear only for the last three levels: one at 3, two at 2 and three at 1, while 4 and 5
  // give zero or less and so none. The clip lies within the pale crumb painted just before.
  Cracks(cv, 3 - level + 1, Grow(loaf, -0.2f), Hex(0x9a6030));
}

void PaintIceCage(SpriteCanvas& cv, int level) {
  const Shape cube = [](P2 p) { return sdf::Box(p, 0.94f, 0.94f, 0.2f); };
  // Translucent so that what is under the cage stays visible. The ice gets thicker with the level:
  // alpha 0.40 at level 1 and 0.64 at level 3.
  cv.FillColor(cube, Hex(0x9ee8ff, 0.28f + 0.12f * level));
  cv.FillColor(Subtract(cube, Grow(cube, -0.08f)), Hex(0xdff8ff, 0.85f));
  cv.FillColor([](P2 p) { return sdf::Segment(p, {-0.7f, 0.3f}, {-0.3f, 0.7f}, 0.05f); }, {1, 1, 1, 0.7f});
  cv.FillColor([](P2 p) { return sdf::Segment(p, {-0.7f, 0.0f}, {0.f, 0.7f}, 0.03f); }, {1, 1, 1, 0.5f});
  // Runs the opposite way to the alpha: level 3 has no cracks and level 1 has two.
  Cracks(cv, 3 - level, Grow(cube, -0.1f), {1, 1, 1, 0.9f});
}

void PaintLollyCage(SpriteCanvas& cv, int level) {
  const Color pink = Hex(0xff7eb6);
  for (float x : {-0.6f, -0.2f, 0.2f, 0.6f}) {
    const Shape bar = [x](P2 p) { return sdf::Segment(p, {x, -0.82f}, {x, 0.82f}, 0.08f); };
    Gloss(cv, bar, pink, false);
    // Level 1 has plain bars; levels 2 and 3 both get white slanted stripes. Adding 4 keeps the
    // value positive, because fmod takes the sign of its input and the pattern would change across
    // zero. Each period of 0.3 holds a stripe of 0.1.
    if (level > 1)
      cv.FillColor(Intersect([](P2 p) { return std::fabs(std::fmod(p.y - p.x + 4.f, 0.3f) - 0.15f) - 0.05f; }, bar),
                   {1, 1, 1, 0.7f});
  }
  // Painted after the bars to cover their ends: with its round cap a bar reaches 0.90, inside the
  // frame's band from 0.82 to 0.94.
  const Shape frame = Subtract([](P2 p) { return sdf::Box(p, 0.94f, 0.94f, 0.18f); },
                               [](P2 p) { return sdf::Box(p, 0.82f, 0.82f, 0.1f); });
  Gloss(cv, frame, Darken(pink, 0.1f), false);
}

void PaintBottle(SpriteCanvas& cv, int level) {
  const Shape glass = [](P2 p) { return sdf::Box(p, 0.9f, 0.9f, 0.4f); };
  // Alpha rises by 0.1 per level, from 0.32 to 0.52 at level 3, so a sturdier bottle hides more of
  // its contents.
  cv.FillColor(glass, Hex(0x7fd3a8, 0.22f + 0.1f * level));
  cv.FillColor(Subtract(glass, Grow(glass, -0.07f)), Hex(0xc8ffe4, 0.85f));
  cv.FillColor([](P2 p) { return sdf::Segment(p, {-0.55f, -0.4f}, {-0.55f, 0.5f}, 0.07f); }, {1, 1, 1, 0.6f});
  cv.FillColor([](P2 p) { return sdf::Box(p - P2{0, 0.86f}, 0.3f, 0.1f, 0.05f); }, Hex(0x8a6a4a));
  Cracks(cv, 3 - level, Grow(glass, -0.1f), {1, 1, 1, 0.9f});
}

void PaintWafer(SpriteCanvas& cv, int level) {
  const Shape tile = [](P2 p) { return sdf::Box(p, 0.96f, 0.96f, 0.12f); };
  const Color fill = Darken(Hex(0xe9b872), 0.12f * (level - 1));
  cv.FillColor(tile, fill);
  cv.FillColor(Intersect(
                   [](P2 p) {
                     // The distance to the nearest diagonal line, repeating every 0.42 of x + y,
                     // or about 0.3 measured straight across. The added 4 keeps the input of fmod
                     // positive over the whole tile. The second value does the same for the other
                     // direction, and the min of both makes the lattice.
                     const float gx = std::fabs(std::fmod(p.x + p.y + 4.f, 0.42f) - 0.21f);
                     const float gy = std::fabs(std::fmod(p.x - p.y + 4.f, 0.42f) - 0.21f);
                     return std::min(gx, gy) - 0.035f;
                   },
                   tile),
               Darken(fill, 0.3f));
}

void PaintCracker(SpriteCanvas& cv, Color fill) {
  const Shape biscuit = [](P2 p) { return sdf::Box(p, 0.9f, 0.9f, 0.16f); };
  Gloss(cv, biscuit, fill, false);
  for (float x : {-0.45f, 0.f, 0.45f})
    for (float y : {-0.45f, 0.f, 0.45f})
      cv.FillColor([x, y](P2 p) { return sdf::Circle(p - P2{x, y}, 0.06f); }, Darken(fill, 0.4f));
}

void PaintIceCream(SpriteCanvas& cv, int level) {
  const Shape scoop = Unite(
      [](P2 p) {
        return sdf::Circle(p - P2{0, 0.15f}, 0.66f);
      },
      [](P2 p) {
        return sdf::Box(p - P2{0, -0.55f}, 0.8f, 0.3f, 0.15f);
      });
  static constexpr std::array<std::uint32_t, 3> kFlavours = {0xfff1c9, 0xffb3d1, 0xb5e8ff};
  // The flavour follows the level, which starts at 1; a level of 4 would wrap round to the first
  // flavour, and 0 would give an invalid index.
  Gloss(cv, scoop, Hex(kFlavours[(level - 1) % 3]), false);
  cv.FillColor([](P2 p) { return sdf::Circle(p - P2{0.1f, 0.75f}, 0.12f); }, Hex(0xe8424a));
}

void PaintCakeQuarter(SpriteCanvas& cv, int quarter, int level) {
  // Quarter 0..3: A upper left, B upper right, C lower left, D lower right of a round cake whose
  // centre is the block's middle corner.
  const P2 centre{quarter % 2 == 0 ? 1.f : -1.f, quarter < 2 ? -1.f : 1.f};
  // The radius is measured from a corner of the cell, which is 2 wide, so the round edge comes
  // within 0.15 of the opposite sides. For quarter 0 the centre is (1, -1) and the edge meets the
  // bottom of the cell at x = -0.85.
  const Shape cake = [centre](P2 p) { return sdf::Circle(p - centre, 1.85f); };
  const Color sponge = Darken(Hex(0xffd9a0), 0.08f * (3 - level));
  Gloss(cv, cake, sponge, false);
  cv.FillColor(Intersect([centre](P2 p) { return std::fabs(sdf::Circle(p - centre, 1.5f)) - 0.08f; }, cake),
               Hex(0xff8fc0));
  // A quarter of the way from the cell's middle towards the cake's centre, so the four cherries
  // lie symmetrically once the quarters meet.
  cv.FillColor([centre](P2 p) { return sdf::Circle(p - centre * 0.25f, 0.16f); }, Hex(0xe8424a));
  Cracks(cv, 3 - level, cake, Darken(sponge, 0.5f));
}

void PaintBulb(SpriteCanvas& cv, bool lit) {
  // The glow goes behind the glass, so it has to be painted first.
  if (lit) Glow(cv, {0, 0.15f}, 1.0f, {1.f, 0.95f, 0.5f, 0.7f});
  const Shape glass = [](P2 p) { return sdf::Circle(p - P2{0, 0.15f}, 0.5f); };
  Gloss(cv, glass, lit ? Hex(0xfff07a) : Hex(0xb8bcd6));
  cv.FillColor([](P2 p) { return sdf::Box(p - P2{0, -0.5f}, 0.22f, 0.16f, 0.05f); }, Hex(0x8a8fa8));
}

void PaintSteleStone(SpriteCanvas& cv, int type) {
  // The shorter side of the canvas spans -1 to 1 and the longer one reaches further. For a canvas
  // of 128 by 64 this gives a half width of 1.92 and a half height of 0.96. The float factor comes
  // first, so the division is not done in integers.
  const float w = cv.width() >= cv.height() ? 0.96f * cv.width() / cv.height() : 0.96f;
  const float h = cv.height() >= cv.width() ? 0.96f * cv.height() / cv.width() : 0.96f;
  const Shape stone = [w, h](P2 p) { return sdf::Box(p, w, h, 0.3f); };
  Gloss(cv, stone, Hex(0x9ea7c7), false);
  cv.FillColor(Subtract(Grow(stone, -0.12f), Grow(stone, -0.18f)), {1, 1, 1, 0.35f});
  for (int i = 0; i < type; ++i) {
    // Centres the row of stars for any count: three stand at -0.35, 0 and 0.35, two at -0.175 and
    // 0.175. Five reach 0.88 with their points, still inside the half width of 0.96.
    const float x = (static_cast<float>(i) - (type - 1) * 0.5f) * 0.35f;
    cv.FillColor([x](P2 p) { return sdf::Star(p - P2{x, 0}, 0.18f, 0.45f); }, kGold);
  }
}

void PaintCover(SpriteCanvas& cv, int level) {
  // Edge to edge: covers side by side hide the stele under them without a seam.
  const Shape tile = [](P2 p) { return sdf::Box(p, 1.f, 1.f, 0.f); };
  const Color sand = Darken(Hex(0xd9c08c), 0.12f * (level - 1));
  cv.FillColor(tile, sand);
  // The grains follow a fixed rule instead of random numbers, so the picture is the same at each
  // run. They stay within about 0.5 of the middle.
  for (int i = 0; i < 14; ++i) {
    const P2 at = sdf::Rotate({0.15f + 0.05f * (i % 7), 0}, i * 53.f);
    cv.FillColor([at](P2 p) { return sdf::Circle(p - at, 0.05f); }, Darken(sand, 0.25f));
  }
}

void PaintJewel(SpriteCanvas& cv, int n) {
  // No green: the jewels hang on a green crown.
  static constexpr std::array<std::uint32_t, 4> kGems = {0xe8424a, 0x3b8ff0, 0xf7c531, 0xa25ae0};
  Gloss(
      cv, [](P2 p) { return sdf::Polygon(p, 0.7f, 5) - 0.05f; }, Hex(kGems[(n - 1) % 4]));
}

void PaintJewelTree(SpriteCanvas& cv) {
  // The trunk is painted first and reaches up behind the crown, which hides its upper end.
  cv.FillColor([](P2 p) { return sdf::Box(p - P2{0, -0.55f}, 0.14f, 0.4f, 0.06f); }, Hex(0x8a5a3a));
  Gloss(
      cv,
      [](P2 p) {
        return sdf::Circle(p - P2{0, 0.15f}, 0.75f);
      },
      Hex(0x4cc35a));
}

void PaintSTree(SpriteCanvas& cv, int level) {
  cv.FillColor([](P2 p) { return sdf::Box(p - P2{0, -0.55f}, 0.12f, 0.35f, 0.05f); }, Hex(0x8a5a3a));
  Gloss(
      cv,
      [](P2 p) {
        return sdf::Circle(p - P2{0, 0.12f}, 0.7f);
      },
      Darken(Hex(0x5fd06b), 0.1f * (3 - level)));
  // One fruit for each level left. The first is at the top and the others follow at 120 degree
  // steps, so the remaining fruits keep their places as the level drops.
  for (int i = 0; i < level; ++i) {
    const P2 at = sdf::Rotate({0.38f, 0}, 90.f + 120.f * i);
    Gloss(
        cv,
        [at](P2 p) {
          return sdf::Circle(p - P2{0, 0.12f} - at, 0.13f);
        },
        Hex(0xe8424a), false);
  }
}

// Floor tiles are opaque: the lilac tint already laid over the table's colour behind the board, so
// the software renderer copies them instead of blending every pixel of the board.
void PaintFloor(SpriteCanvas& cv, float alpha) {
  const Color table = Hex(0x24244a), tint = Hex(0xc9c3ff);
  // Here alpha is a mixing weight and not the sprite's opacity. With 0.22 the red channel goes
  // from 36 towards 201 and ends near 72.
  cv.Clear(Color::Lerp(table, tint, alpha));
}

void PaintJam(SpriteCanvas& cv) {
  // The edge waves between 0.72 and 0.88 in five lobes. As with the donut's icing, the factor must
  // be whole for the outline to close.
  const Shape smear = [](P2 p) { return sdf::Circle(p, 0.8f + 0.08f * std::sin(std::atan2(p.y, p.x) * 5.f)); };
  cv.Fill(smear, [](P2 p, float) { return Mix(Hex(0xff6b7a, 0.9f), Hex(0xc0203a, 0.9f), Len(p - P2{-0.3f, 0.3f})); });
  cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{-0.3f, 0.35f}, 0.22f, 0.1f); }, {1, 1, 1, 0.45f});
}

void PaintConveyor(SpriteCanvas& cv, bool corner) {
  const Color belt = Hex(0x4a4f72);
  if (corner) {
    // An arc of radius 1 about the lower left corner, 0.8 to each side, so it joins the middle of
    // the left edge to the middle of the lower edge. The box below keeps the belt inside the cell.
    const Shape band = [](P2 p) { return std::max(std::fabs(sdf::Circle(p - P2{-1, -1}, 1.f)) - 0.8f, -p.x - 1.f); };
    cv.FillColor(Intersect(band, [](P2 p) { return sdf::Box(p, 1, 1, 0); }), belt);
  } else {
    cv.FillColor([](P2 p) { return sdf::Box(p, 1.f, 0.82f, 0.f); }, belt);
    // The nested absolute values mirror one rail to the top and bottom. Each spans 0.82 to 0.90
    // and thus begins where the belt ends.
    cv.FillColor([](P2 p) { return std::fabs(std::fabs(p.y) - 0.86f) - 0.04f; }, Hex(0x9aa0b4));
  }
}

void PaintArrow(SpriteCanvas& cv, Color c) {
  const Shape arrow = Unite(
      [](P2 p) {
        return sdf::Segment(p, {0, -0.6f}, {0, 0.3f}, 0.12f);
      },
      [](P2 p) {
        return sdf::Polygon(p - P2{0, 0.35f}, 0.42f, 3) - 0.04f;
      });
  Gloss(cv, arrow, c, false);
}

void PaintRingPanel(SpriteCanvas& cv, int colour) {
  // Colour 0 gives the neutral tone, which the seventh ring panel uses.
  Gloss(cv, Ring(0.78f, 0.1f), PieceColor(colour), false);
  cv.FillColor(Ring(0.78f, 0.03f), {1, 1, 1, 0.45f});
}

void PaintMagicColor(SpriteCanvas& cv) {
  cv.Fill([](P2 p) { return sdf::Box(p, 0.95f, 0.95f, 0.2f); },
          [](P2 p, float) {
            // Adding part of the radius to the angle twists the six sectors into a swirl: at
            // distance 1 the colours have turned by 0.3 of a turn.
            float a = std::atan2(p.y, p.x) / (2 * Mathf::PI) + Len(p) * 0.3f;
            // Brings the sum back to the range from 0 to 1, for negative values as well as for
            // those above 1.
            a -= std::floor(a);
            return WithAlpha(Hex(kPieceFills[static_cast<int>(a * 6) % 6]), 0.45f);
          });
}

void PaintCreator(SpriteCanvas& cv, bool handle) {
  if (handle) {
    Gloss(
        cv, [](P2 p) { return sdf::Box(sdf::Rotate(p, 45), 0.18f, 0.7f, 0.12f); }, Hex(0xf59a2e), false);
    cv.FillColor([](P2 p) { return sdf::Circle(p, 0.12f); }, kCream);
  } else {
    cv.FillColor([](P2 p) { return sdf::Box(p - P2{0, 0.7f}, 0.9f, 0.25f, 0.1f); }, Hex(0x6b6f96));
  }
}

void PaintWarp(SpriteCanvas& cv, bool in) {
  const Color c = in ? Hex(0x7ee8ff) : Hex(0xff9ef0);
  cv.FillColor([](P2 p) { return sdf::Ellipse(p, 0.85f, 0.3f); }, WithAlpha(c, 0.4f), 0.05f);
  cv.FillColor([](P2 p) { return std::fabs(sdf::Ellipse(p, 0.85f, 0.3f)) - 0.05f; }, c);
}

void PaintMark(SpriteCanvas& cv, Color c) {
  // Only a frame is painted, 0.05 to each side of the box's edge; the cell inside it stays
  // visible.
  cv.FillColor([](P2 p) { return std::fabs(sdf::Box(p, 0.9f, 0.9f, 0.25f)) - 0.05f; }, c);
}

// User interface.
void PaintWindow(SpriteCanvas& cv) {
  const float w = 0.92f;
  cv.FillColor([w](P2 p) { return sdf::Box(p - P2{0, -0.04f}, w, w, 0.45f); }, {0, 0, 0, 0.3f}, 0.05f);
  cv.FillColor([w](P2 p) { return sdf::Box(p, w, w, 0.45f); }, Hex(0xe0c9a6));
  cv.FillColor([w](P2 p) { return sdf::Box(p, w - 0.09f, w - 0.09f, 0.38f); }, kCream);
}

void PaintPill(SpriteCanvas& cv, Color fill) {
  const Shape pill = [](P2 p) { return sdf::Box(p, 0.9f, 0.9f, 0.6f); };
  Gloss(cv, pill, fill);
}

void PaintRibbon(SpriteCanvas& cv) {
  const Shape band = [](P2 p) { return sdf::Box(p, 0.94f, 0.6f, 0.2f); };
  Gloss(cv, band, Hex(0xf06c8a), false);
}

void PaintStar(SpriteCanvas& cv, bool filled) {
  // Both looks use this one shape, so a filled star covers an empty one exactly.
  const Shape star = [](P2 p) { return sdf::Star(p, 0.86f, 0.5f) - 0.06f; };
  if (filled)
    Gloss(cv, star, kGold);
  else
    cv.FillColor(star, Hex(0x3a3f6a, 0.8f));
}

void PaintCoin(SpriteCanvas& cv, int count) {
  for (int i = count - 1; i >= 0; --i) {
    // A single coin sits in the middle; a stack climbs from below it.
    const P2 at{(i % 2 ? 0.25f : -0.2f) * (count > 1), (-0.25f + 0.22f * i) * (count > 1)};
    const float r = count > 1 ? 0.5f : 0.8f;
    Gloss(
        cv, [at, r](P2 p) { return sdf::Circle(p - at, r); }, kGold);
    cv.FillColor([at, r](P2 p) { return std::fabs(sdf::Circle(p - at, r * 0.72f)) - 0.03f; }, Darken(kGold, 0.3f));
  }
}

void PaintBar(SpriteCanvas& cv, bool fill) {
  const Shape bar = [](P2 p) { return sdf::Box(p, 0.92f, 0.6f, 0.55f); };
  if (fill)
    Gloss(cv, bar, Hex(0x49c26b), false);
  else
    cv.FillColor(bar, Hex(0x2a2d55, 0.85f));
}

void PaintPin(SpriteCanvas& cv, Color c) {
  const Shape pin = Unite(
      [](P2 p) {
        return sdf::Circle(p - P2{0, 0.25f}, 0.5f);
      },
      [](P2 p) {
        return sdf::Polygon(sdf::Rotate(p + P2{0, 0.3f}, 180), 0.5f, 3);
      });
  Gloss(cv, pin, c);
  cv.FillColor([](P2 p) { return sdf::Circle(p - P2{0, 0.25f}, 0.2f); }, kWhite);
}

void PaintCharacter(SpriteCanvas& cv, Color body) {
  // A round candy mascot: body, cheeks, eyes, a little wave.
  const Shape shape = [](P2 p) { return sdf::Ellipse(p - P2{0, -0.15f}, 0.85f, 1.0f); };
  Gloss(cv, shape, body);
  Eyes(cv, 0.15f, 0.3f, 0.16f);
  for (float sx : {-1.f, 1.f})
    cv.FillColor([sx](P2 p) { return sdf::Circle(p - P2{sx * 0.5f, -0.12f}, 0.1f); }, Hex(0xff8fa8, 0.7f));
  cv.FillColor(
      [](P2 p) {
        // The same trick as in PaintZerevOzu: the cut at y = -0.15 leaves the ring's lower arc as
        // a smile.
        return std::max(std::fabs(sdf::Circle(p - P2{0, -0.1f}, 0.2f)) - 0.035f, p.y + 0.15f);
      },
      kInk);
  cv.FillColor([](P2 p) { return sdf::Segment(p, {0.75f, -0.2f}, {1.0f, 0.3f}, 0.1f); }, body);
}

// A goal icon of one or two specials, in a neutral colour.
Mark MarkOf(char c) {
  // The letters are those used in the goal icons' names. R is not among them, because
  // PaintMissionIcon paints a rainbow before it would ask for a mark.
  switch (c) {
    case 'L': return Mark::LineX;
    case 'C': return Mark::Cross;
    case 'B': return Mark::Bomb;
    default: return Mark::None;
  }
}

// Expects one or two letters; letters after the second are ignored. One letter fills the canvas
// and two are painted smaller along a diagonal.
void PaintMissionIcon(SpriteCanvas& cv, const std::string& kinds) {
  auto one = [&](char k, At at) {
    // The painters take no position or scale, so the motif is painted at full size on a canvas of
    // its own and then copied into its place.
    SpriteCanvas tmp(cv.width(), cv.height());
    if (k == 'R')
      PaintRainbow(tmp);
    else
      PaintPiece(tmp, 0, MarkOf(k), kNeutral);
    // Composite the motif at its place, sampling the temporary canvas.
    const auto rgba = tmp.ToRgba();
    cv.Fill(
        [at](P2 p) {
          const P2 q = at.Local(p);
          // The distance to the square that the motif's canvas fills, so pixels outside it are
          // left alone.
          return std::max(std::fabs(q.x), std::fabs(q.y)) - 1.f;
        },
        [&](P2 p, float) {
          const P2 q = at.Local(p);
          // Maps -1 to 1 onto the columns: with a width of 128, q.x = 0 gives 64, and q.x = 1
          // gives 128, which the clamp pulls back to 127. This takes the canvas to be square, as
          // the recipes for these icons are; on another shape the longer side would reach beyond
          // 1.
          const int x = Mathf::Clamp(static_cast<int>((q.x + 1) * 0.5f * tmp.width()), 0, tmp.width() - 1);
          // Rows are stored from the top down while y grows upwards, hence the reversal: q.y = 1
          // is row 0.
          const int y = Mathf::Clamp(static_cast<int>((1 - q.y) * 0.5f * tmp.height()), 0, tmp.height() - 1);
          // Four bytes for each pixel. The cast makes the multiplication run in size_t instead of
          // int.
          const std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * tmp.width() + x) * 4];
          return Color{px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
        });
  };
  if (kinds.size() == 1)
    one(kinds[0], {{0, 0}, 1});
  else {
    // The first motif goes to the upper left and the second to the lower right. At 0.68 they
    // overlap around the middle, where the second lies on top.
    one(kinds[0], {{-0.3f, 0.3f}, 0.68f});
    one(kinds[1], {{0.3f, -0.3f}, 0.68f});
  }
}

void PaintPlaceholder(SpriteCanvas& cv) {
  // A constant -1 counts as inside at every point, so the whole canvas is filled.
  cv.Fill([](P2) { return -1.f; },
          [](P2 p, float) {
            // Squares a quarter of a unit wide, or 8 pixels on the 64 pixel canvas. Plain
            // truncation would merge the two squares on either side of zero, so floor is used.
            const int cx = static_cast<int>(std::floor(p.x * 4)), cy = static_cast<int>(std::floor(p.y * 4));
            return ((cx + cy) & 1) ? Hex(0xff00ff) : Hex(0x000000);
          });
}

void PaintParticle(SpriteCanvas& cv, int kind) {
  switch (kind) {
    case 0: cv.FillColor([](P2 p) { return sdf::Circle(p, 0.3f); }, kWhite, 0.6f); break;
    case 1: cv.FillColor([](P2 p) { return sdf::Star(p, 0.9f, 0.3f); }, kWhite); break;
    case 2: cv.FillColor(Ring(0.75f, 0.08f), kWhite, 0.06f); break;
    case 3: cv.FillColor([](P2 p) { return sdf::Box(p, 0.35f, 1.f, 0.3f); }, kWhite, 0.2f); break;
    default: cv.FillColor([](P2 p) { return sdf::Circle(p, 0.1f); }, kWhite, 0.8f);
  }
}

// The order must match kPieceFills; these words end up in the sprite names, so changing one also
// renames its sprites.
constexpr const char* kColourNames[6] = {"red", "yellow", "green", "blue", "purple", "orange"};

// Pads to two digits: 3 becomes 03. A number too long for the buffer is cut short and not written
// past its end.
std::string Two(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace

// Accepts any number, so callers may pass 0 for a neutral look without checking.
Color PieceColor(int colour) { return colour >= 1 && colour <= 6 ? Hex(kPieceFills[colour - 1]) : kNeutral; }

std::vector<SpriteRecipe> SpriteRecipes() {
  std::vector<SpriteRecipe> out;
  auto add = [&](std::string name, std::function<void(SpriteCanvas&)> paint, int w = 128, int h = 128, int border = 0,
                 float ppu = 128 / 0.72f) {
    // The user interface's sprites (100 px per unit) keep their pixels; the board's follow its scale.
    out.push_back({std::move(name), w, h, ppu, border, std::move(paint), ppu != 100.f});
  };
  add("placeholder", PaintPlaceholder, 64, 64);

  // Pieces, specials and the coloured obstacle kinds.
  for (int c = 1; c <= 6; ++c) {
    const Color fill = PieceColor(c);
    const std::string n = kColourNames[c - 1];
    add("piece_" + n, [=](SpriteCanvas& cv) { PaintPiece(cv, c, Mark::None, fill); });
    add("line_x_" + n, [=](SpriteCanvas& cv) { PaintPiece(cv, c, Mark::LineX, fill); });
    add("line_y_" + n, [=](SpriteCanvas& cv) { PaintPiece(cv, c, Mark::LineY, fill); });
    add("cross_" + n, [=](SpriteCanvas& cv) { PaintPiece(cv, c, Mark::Cross, fill); });
    add("bomb_" + n, [=](SpriteCanvas& cv) { PaintPiece(cv, c, Mark::Bomb, fill); });
    add("butterfly_" + n, [=](SpriteCanvas& cv) { PaintPiece(cv, c, Mark::Butterfly, fill); });
    add("bonus_cross_" + n, [=](SpriteCanvas& cv) { PaintPiece(cv, c, Mark::BonusCross, fill); });
    add("bonus_bomb_" + n, [=](SpriteCanvas& cv) { PaintPiece(cv, c, Mark::BonusBomb, fill); });
    add("time_bomb_" + n, [=](SpriteCanvas& cv) { PaintTimeBomb(cv, fill); });
    // Bears and keys match by colour too.
    add("jelly_bear_" + n, [=](SpriteCanvas& cv) { PaintBear(cv, fill); });
    add("key_" + n, [=](SpriteCanvas& cv) { PaintKey(cv, fill); });
    add("mystery_" + n, [=](SpriteCanvas& cv) {
      PaintPiece(cv, c, Mark::None, fill);
      QuestionMark(cv, kWhite);
    });
    add("panel_Cracker_" + std::to_string(c), [=](SpriteCanvas& cv) { PaintCracker(cv, Lighten(fill, 0.25f)); });
    add("panel_Ring_" + std::to_string(c), [=](SpriteCanvas& cv) { PaintRingPanel(cv, c); });
  }
  // Chameleon and ZerevOzu: the plain look, then the changing or launching one.
  for (int i = 1; i <= 12; ++i) {
    const int c = (i - 1) % 6 + 1;
    const bool second = i > 6;
    const std::string n = kColourNames[c - 1];
    add((second ? "chameleon_turn_" : "chameleon_") + n, [=](SpriteCanvas& cv) { PaintChameleon(cv, c, second); });
    add((second ? "zerevozu_launch_" : "zerevozu_") + n, [=](SpriteCanvas& cv) { PaintZerevOzu(cv, c, second); });
  }
  add(
      "zerevozu_bead",
      [](SpriteCanvas& cv) {
        Gloss(
            cv, [](P2 p) { return sdf::Circle(p, 0.5f); }, kWhite);
      },
      32, 32);
  add("rainbow", [](SpriteCanvas& cv) { PaintRainbow(cv); });
  add("rainbow_bg", [](SpriteCanvas& cv) { Glow(cv, {0, 0}, 1.f, {1, 1, 1, 0.6f}); });
  add("mystery", [](SpriteCanvas& cv) {
    PaintPiece(cv, 0, Mark::None, kNeutral);
    QuestionMark(cv, kWhite);
  });
  add("donut", PaintDonut);
  add("spiral", PaintSpiral);
  add("jelly_bear", [](SpriteCanvas& cv) { PaintBear(cv); });
  add("Mission_Bear", [](SpriteCanvas& cv) { PaintBear(cv); });
  add("Mission_TimeBomb", [](SpriteCanvas& cv) { PaintTimeBomb(cv, Hex(0xff5a5a)); });
  add("ghost", [](SpriteCanvas& cv) { PaintGhost(cv, 1); });
  add("ghost_2", [](SpriteCanvas& cv) { PaintGhost(cv, 2); });
  add("key", [](SpriteCanvas& cv) { PaintKey(cv); });
  for (int f = 1; f <= 4; ++f) add("Food_" + Two(f), [f](SpriteCanvas& cv) { PaintFood(cv, f); });

  // Goal icons of specials and pairs.
  for (const char* kinds : {"L", "LL", "C", "LC", "CC", "B", "LB", "BC", "BB", "LR", "CR", "BR", "RR"})
    add(std::string("Mission_") + kinds, [k = std::string(kinds)](SpriteCanvas& cv) { PaintMissionIcon(cv, k); });

  // Layer objects, one picture per hit level.
  add("panel_Default_Full_1", [](SpriteCanvas& cv) { PaintFloor(cv, 0.22f); });
  add("panel_Default_Full_2", [](SpriteCanvas& cv) { PaintFloor(cv, 0.14f); });
  // A hole and an empty creator cell show the table under the board.
  add(
      "panel_Default_Empty", [](SpriteCanvas&) {}, 16, 16, 0, 16 / 0.72f);
  add(
      "panel_Creator_Empty", [](SpriteCanvas&) {}, 16, 16, 0, 16 / 0.72f);
  // Pictures by hit points left (1 is the last), in the templates' "_n" form; one level alone has
  // no number.
  auto level = [](const std::string& base, int l) { return l == 1 ? base : base + "_" + std::to_string(l); };
  for (int l = 1; l <= 5; ++l)
    add("panel_Bread_Block_" + std::to_string(l), [l](SpriteCanvas& cv) { PaintBread(cv, l); });
  for (int l = 1; l <= 3; ++l) {
    const std::string n = std::to_string(l);
    add("panel_Ice_Cage_" + n, [l](SpriteCanvas& cv) { PaintIceCage(cv, l); });
    add("panel_Lolly_Cage_" + n, [l](SpriteCanvas& cv) { PaintLollyCage(cv, l); });
    add(level("panel_Bottle_Cage", l), [l](SpriteCanvas& cv) { PaintBottle(cv, l); });
    add(level("panel_IceCream_Block", l), [l](SpriteCanvas& cv) { PaintIceCream(cv, l); });
    add("panel_S_Tree_" + n, [l](SpriteCanvas& cv) { PaintSTree(cv, l); });
    for (int q = 0; q < 4; ++q)
      add(std::string("panel_Cake_") + static_cast<char>('A' + q) + "_" + n,
          [q, l](SpriteCanvas& cv) { PaintCakeQuarter(cv, q, l); });
  }
  for (int l = 1; l <= 2; ++l) {
    add("panel_Wafer_floor_" + std::to_string(l), [l](SpriteCanvas& cv) { PaintWafer(cv, l); });
    add(level("panel_Stele_Hide", l), [l](SpriteCanvas& cv) { PaintCover(cv, l); });
  }
  add("panel_Bulb_1", [](SpriteCanvas& cv) { PaintBulb(cv, true); });
  add("panel_Bulb_2", [](SpriteCanvas& cv) { PaintBulb(cv, false); });
  add("panel_Cracker_7", [](SpriteCanvas& cv) { PaintCracker(cv, Hex(0xe9c98f)); });
  add("panel_Ring_7", [](SpriteCanvas& cv) { PaintRingPanel(cv, 0); });
  add("panel_Fixed_Block", [](SpriteCanvas& cv) { PaintBlock(cv, Hex(0x8d93a8), 1, 1); });
  add("panel_Jam", PaintJam);
  add("panel_IceCream_Creator", [](SpriteCanvas& cv) {
    PaintBlock(cv, Hex(0x6fc7e8), 1, 1);
    PaintIceCream(cv, 2);
  });
  // The jewel tree covers 2 by 2 cells; its one object stands on the upper left one.
  add(
      "panel_JewelTree", [](SpriteCanvas& cv) { PaintJewelTree(cv); }, 256, 256);
  out.back().pivotX = 0.25f;
  out.back().pivotY = 0.75f;
  for (int j = 1; j <= 4; ++j)
    add(
        "panel_JewelTree_jewel_" + std::to_string(j), [j](SpriteCanvas& cv) { PaintJewel(cv, j); }, 64, 64);
  add("panel_Stele", [](SpriteCanvas& cv) { PaintSteleStone(cv, 1); });
  // Steles by type: 2x1, 1x2, 2x2, 3x2, 2x3 cells (width x height), at half a cell's pixels.
  static constexpr std::array<std::array<int, 2>, 5> kStele = {{{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}}};
  for (int t = 1; t <= 5; ++t)
    add(
        "panel_Stele_" + Two(t), [t](SpriteCanvas& cv) { PaintSteleStone(cv, t); }, kStele[t - 1][0] * 64,
        kStele[t - 1][1] * 64, 0, 64 / 0.72f);
  add("panel_ConveyerBelt_1", [](SpriteCanvas& cv) { PaintConveyor(cv, false); });
  add("panel_ConveyerBelt_2", [](SpriteCanvas& cv) { PaintConveyor(cv, true); });
  add(
      "panel_ConveyerBelt_arrow",
      [](SpriteCanvas& cv) {
        PaintArrow(cv, {1, 1, 1, 0.7f});
      },
      64, 64);
  add("panel_MagicColor", PaintMagicColor);
  add("panel_Creator", [](SpriteCanvas& cv) { PaintCreator(cv, false); });
  add(
      "panel_Creator_handle", [](SpriteCanvas& cv) { PaintCreator(cv, true); }, 64, 64);
  add("panel_Warp_In", [](SpriteCanvas& cv) { PaintWarp(cv, true); });
  add("panel_Warp_Out", [](SpriteCanvas& cv) { PaintWarp(cv, false); });
  // These marks stand on the edge their pieces leave by: drawn from there over their own cell.
  add("panel_FoodArrive", [](SpriteCanvas& cv) { PaintMark(cv, Hex(0xf7c531, 0.8f)); });
  out.back().pivotY = 0.f;
  add("panel_JellyBearStart", [](SpriteCanvas& cv) { PaintMark(cv, Hex(0xff6f61, 0.8f)); });
  out.back().pivotY = 0.f;
  add(
      "gravity_arrow",
      [](SpriteCanvas& cv) {
        PaintArrow(cv, {1, 1, 1, 0.8f});
      },
      64, 64);
  add(
      "mask_square", [](SpriteCanvas& cv) { cv.Clear(kWhite); }, 16, 16, 0, 16 / 0.72f);
  // The board's edge mask: one cell, placed by its lower left corner.
  add(
      "board_edge", [](SpriteCanvas& cv) { cv.Clear(kWhite); }, 16, 16, 0, 16 / 0.72f);
  out.back().pivotX = out.back().pivotY = 0.f;
  // A warp's mask hangs from its mark on the cell's edge: one cell past an entrance, one cell before
  // an exit.
  add(
      "mask_warp_in", [](SpriteCanvas& cv) { cv.Clear(kWhite); }, 16, 16, 0, 16 / 0.72f);
  out.back().pivotY = 1.f;
  add(
      "mask_warp_out", [](SpriteCanvas& cv) { cv.Clear(kWhite); }, 16, 16, 0, 16 / 0.72f);
  out.back().pivotY = 0.f;
  add("mask_circle", [](SpriteCanvas& cv) { cv.FillColor([](P2 p) { return sdf::Circle(p, 1.f); }, kWhite); });

  // Effects.
  add(
      "fx_dot", [](SpriteCanvas& cv) { PaintParticle(cv, 0); }, 32, 32, 0, 32 / 0.24f);
  add(
      "fx_spark", [](SpriteCanvas& cv) { PaintParticle(cv, 1); }, 32, 32, 0, 32 / 0.24f);
  add("fx_ring", [](SpriteCanvas& cv) { PaintParticle(cv, 2); });
  add(
      "fx_beam", [](SpriteCanvas& cv) { PaintParticle(cv, 3); }, 32, 128, 0, 128 / 0.72f);
  add("fx_flash", [](SpriteCanvas& cv) { PaintParticle(cv, 4); });

  // User interface (100 px per unit; widgets size them in virtual pixels).
  constexpr float kUi = 100.f;
  add("ui_window", PaintWindow, 96, 96, 40, kUi);
  add("ui_ribbon", PaintRibbon, 96, 64, 24, kUi);
  add(
      "ui_button_green", [](SpriteCanvas& cv) { PaintPill(cv, Hex(0x49c26b)); }, 96, 96, 44, kUi);
  add(
      "ui_button_orange", [](SpriteCanvas& cv) { PaintPill(cv, Hex(0xf59a2e)); }, 96, 96, 44, kUi);
  add(
      "ui_button_grey", [](SpriteCanvas& cv) { PaintPill(cv, Hex(0x9aa0b4)); }, 96, 96, 44, kUi);
  add(
      "ui_star", [](SpriteCanvas& cv) { PaintStar(cv, true); }, 96, 96, 0, kUi);
  add(
      "ui_star_empty", [](SpriteCanvas& cv) { PaintStar(cv, false); }, 96, 96, 0, kUi);
  add(
      "gold_02", [](SpriteCanvas& cv) { PaintCoin(cv, 1); }, 96, 96, 0, kUi);
  add(
      "gold_04", [](SpriteCanvas& cv) { PaintCoin(cv, 3); }, 96, 96, 0, kUi);
  add(
      "ui_bar_bg", [](SpriteCanvas& cv) { PaintBar(cv, false); }, 64, 32, 15, kUi);
  add(
      "ui_bar_fill", [](SpriteCanvas& cv) { PaintBar(cv, true); }, 64, 32, 15, kUi);
  add(
      "ui_white", [](SpriteCanvas& cv) { cv.Clear(kWhite); }, 16, 16, 0, kUi);
  // The heads-up display's marks: boosters, pause, done, buy more, locked.
  add(
      "ui_hammer",
      [](SpriteCanvas& cv) {
        const Color wood = Hex(0xb7793f), steel = Hex(0xaeb6c8);
        cv.FillColor([](P2 p) { return sdf::Segment(p, {-0.55f, -0.75f}, {0.2f, 0.2f}, 0.11f); }, Darken(wood, 0.45f));
        cv.FillColor([](P2 p) { return sdf::Segment(p, {-0.55f, -0.75f}, {0.2f, 0.2f}, 0.08f); }, wood);
        auto head = [](P2 p) { return sdf::Box(sdf::Rotate(p - P2{0.25f, 0.3f}, 45), 0.5f, 0.2f, 0.06f); };
        cv.FillColor(head, Darken(steel, 0.45f));
        cv.FillColor([&](P2 p) { return head(p) + 0.04f; }, steel);
      },
      96, 96, 0, kUi);
  add(
      "ui_bomb",
      [](SpriteCanvas& cv) {
        const Color body = Hex(0x3a3f5c);
        cv.FillColor([](P2 p) { return sdf::Segment(p, {0.3f, 0.4f}, {0.55f, 0.7f}, 0.06f); }, Hex(0xc9a46a));
        cv.FillColor([](P2 p) { return sdf::Circle(p - P2{0.6f, 0.78f}, 0.13f); }, Hex(0xffd34d));
        cv.FillColor([](P2 p) { return sdf::Circle(p - P2{-0.05f, -0.12f}, 0.68f); }, Darken(body, 0.4f));
        cv.FillColor([](P2 p) { return sdf::Circle(p - P2{-0.05f, -0.12f}, 0.62f); }, body);
        cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{-0.3f, 0.15f}, 0.18f, 0.1f); }, WithAlpha(kWhite, 0.45f));
      },
      96, 96, 0, kUi);
  add(
      "ui_thunder",
      [](SpriteCanvas& cv) {
        auto bolt = [](P2 p) {
          const float a = sdf::Segment(p, {0.25f, 0.85f}, {-0.3f, 0.0f}, 0.13f);
          const float b = sdf::Segment(p, {-0.3f, 0.0f}, {0.3f, 0.0f}, 0.13f);
          const float c = sdf::Segment(p, {0.3f, 0.0f}, {-0.25f, -0.85f}, 0.13f);
          return std::min(a, std::min(b, c));
        };
        cv.FillColor([&](P2 p) { return bolt(p) - 0.05f; }, Hex(0xb07a10));
        cv.FillColor(bolt, Hex(0xffd34d));
      },
      96, 96, 0, kUi);
  add(
      "ui_pause",
      [](SpriteCanvas& cv) {
        cv.FillColor([](P2 p) { return sdf::Circle(p, 0.95f); }, Hex(0x6a5acd));
        cv.FillColor([](P2 p) { return sdf::Circle(p, 0.85f); }, Hex(0x8f7ff0));
        cv.FillColor([](P2 p) { return sdf::Box(p - P2{-0.22f, 0}, 0.1f, 0.4f, 0.05f); }, kWhite);
        cv.FillColor([](P2 p) { return sdf::Box(p - P2{0.22f, 0}, 0.1f, 0.4f, 0.05f); }, kWhite);
      },
      96, 96, 0, kUi);
  add(
      "ui_check",
      [](SpriteCanvas& cv) {
        auto tick = [](P2 p) {
          return std::min(sdf::Segment(p, {-0.6f, 0.0f}, {-0.15f, -0.5f}, 0.16f),
                          sdf::Segment(p, {-0.15f, -0.5f}, {0.65f, 0.55f}, 0.16f));
        };
        cv.FillColor([&](P2 p) { return tick(p) - 0.08f; }, Hex(0x1f6b35));
        cv.FillColor(tick, Hex(0x49c26b));
      },
      96, 96, 0, kUi);
  add(
      "ui_plus",
      [](SpriteCanvas& cv) {
        cv.FillColor([](P2 p) { return sdf::Circle(p, 0.95f); }, Hex(0x2f8a4a));
        cv.FillColor([](P2 p) { return sdf::Circle(p, 0.85f); }, Hex(0x49c26b));
        cv.FillColor([](P2 p) { return std::min(sdf::Box(p, 0.5f, 0.13f, 0.05f), sdf::Box(p, 0.13f, 0.5f, 0.05f)); },
                     kWhite);
      },
      96, 96, 0, kUi);
  add(
      "ui_lock",
      [](SpriteCanvas& cv) {
        const Color metal = Hex(0x9aa0b4);
        cv.FillColor([](P2 p) { return std::fabs(sdf::Circle(p - P2{0, 0.2f}, 0.38f)) - 0.1f; }, Darken(metal, 0.3f));
        cv.FillColor([](P2 p) { return sdf::Box(p - P2{0, -0.35f}, 0.62f, 0.45f, 0.12f); }, Darken(metal, 0.45f));
        cv.FillColor([](P2 p) { return sdf::Box(p - P2{0, -0.35f}, 0.55f, 0.38f, 0.1f); }, metal);
        cv.FillColor([](P2 p) { return sdf::Circle(p - P2{0, -0.3f}, 0.1f); }, Darken(metal, 0.6f));
      },
      96, 96, 0, kUi);
  add(
      "icon_position", [](SpriteCanvas& cv) { PaintPin(cv, Hex(0xf06c8a)); }, 96, 96, 0, kUi);
  add(
      "icon_position2", [](SpriteCanvas& cv) { PaintPin(cv, Hex(0x3b8ff0)); }, 96, 96, 0, kUi);
  add(
      "ui_rewarditem",
      [](SpriteCanvas& cv) {
        PaintPiece(cv, 0, Mark::None, kNeutral);
        QuestionMark(cv, kGold);
      },
      128, 128, 0, kUi);
  add(
      "character", [](SpriteCanvas& cv) { PaintCharacter(cv, Hex(0xff8fc0)); }, 225, 320, 0, kUi);
  add(
      "character_01", [](SpriteCanvas& cv) { PaintCharacter(cv, Hex(0x8fd3ff)); }, 225, 338, 0, kUi);
  AddEffectRecipes(out);
  AddRewardRecipes(out);
  return out;
}

std::vector<std::pair<std::string, std::string>> SpriteAliases() {
  // Each pair holds the extra name first and the recipe's name second. The second has to match a
  // name added in SpriteRecipes letter for letter; nothing here checks it.
  std::vector<std::pair<std::string, std::string>> out = {
      // The goal icons' and screens' names for the board's pictures.
      {"item_rainbow", "rainbow"},
      {"item_donut", "donut"},
      {"item_spiral", "spiral"},
      {"panel_bread_01", "panel_Bread_Block_1"},
      {"panel_lolly_cage_01", "panel_Lolly_Cage_1"},
      {"panel_ice_cage_01", "panel_Ice_Cage_1"},
      {"panel_cracker_rnd", "panel_Cracker_7"},
      {"panel_bottle_01", "panel_Bottle_Cage"},
      {"panel_s_tree_03", "panel_S_Tree_3"},
      {"panel_Bulb_01", "panel_Bulb_1"},
      {"panel_wafer_01", "panel_Wafer_floor_1"},
      {"panel_icecream_01", "panel_IceCream_Block"},
      {"panel_jam", "panel_Jam"},
      // The goal pieces' templates name the food they carry.
      {"food_strawberry_cake", "Food_01"},
      {"food_chocolate", "Food_02"},
      {"food_mint_cake", "Food_03"},
      {"food_parfait", "Food_04"},
  };
  // Numbers the pieces for the goal icons: item_01 is piece_red and item_06 is piece_orange.
  for (int c = 1; c <= 6; ++c) out.push_back({"item_" + Two(c), std::string("piece_") + kColourNames[c - 1]});
  // The two butterflies flying together after a butterfly swap.
  for (int c = 1; c <= 6; ++c) out.push_back({"butterfly_" + Two(c), std::string("butterfly_") + kColourNames[c - 1]});
  // The recipes pad the type to two digits; this lets the plain number find the same picture, so
  // panel_Stele_3 leads to panel_Stele_03.
  for (int t = 1; t <= 5; ++t) out.push_back({"panel_Stele_" + std::to_string(t), "panel_Stele_" + Two(t)});
  // Four trees with five levels each give twenty names for one picture, so a tree looks the same
  // at each level.
  for (const char* tree : {"A", "B", "C", "D"})
    for (int l = 1; l <= 5; ++l)
      out.push_back({std::string("panel_JewelTree_") + tree + "_" + std::to_string(l), "panel_JewelTree"});
  // What a creator produces does not change its picture, so all nine names lead to the same one.
  for (const char* kind : {"Food", "Sprial", "TimeBomb", "Food_Sprial", "Food_TimeBomb", "Sprial_TimeBomb", "Key",
                           "Key_Food", "Key_TimeBomb"})
    out.push_back({std::string("panel_Creator_") + kind, "panel_Creator"});
  return out;
}

}  // namespace host::sdl
