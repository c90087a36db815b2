#include "host/sdl/EffectArt.h"

#include <cmath>
#include <string>

namespace host::sdl {
namespace {

constexpr const char* kColours[6] = {"red", "yellow", "green", "blue", "purple", "orange"};
// The effects' display colours, brighter than the pieces' fills.
constexpr std::uint32_t kDisplay[6] = {0xFF3737, 0xFFD939, 0x6DFF37, 0x1EBEFF, 0xBD37FF, 0xFF9F26};

// A shard with a lit edge, and a round crumb.
void PaintChip(SpriteCanvas& cv, Color c) {
  cv.FillColor([](P2 p) { return sdf::Polygon(sdf::Rotate(p, 15), 0.8f, 5) - 0.08f; }, Darken(c, 0.2f));
  cv.FillColor([](P2 p) { return sdf::Polygon(sdf::Rotate(p - P2{-0.08f, 0.1f}, 15), 0.55f, 5); }, c);
  cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{-0.25f, 0.3f}, 0.22f, 0.12f); }, WithAlpha(Color::white(), 0.6f));
}

void PaintCrumb(SpriteCanvas& cv, Color c) {
  cv.FillColor([](P2 p) { return sdf::Circle(p, 0.7f); }, c, 0.25f);
  cv.FillColor([](P2 p) { return sdf::Circle(p - P2{-0.2f, 0.2f}, 0.2f); }, Lighten(c, 0.6f), 0.1f);
}

// Six bundles, bundle k of colour colours[k].
void Sheet(std::vector<SpriteRecipe>& out, const std::string& name, const std::vector<Color>& colours) {
  for (int k = 0; k < 6; ++k) {
    const Color c = colours[static_cast<std::size_t>(k) % colours.size()];
    out.push_back(
        {name + "_" + std::to_string(2 * k), 32, 32, 32 / 0.24f, 0, [c](SpriteCanvas& cv) { PaintChip(cv, c); }});
    out.push_back(
        {name + "_" + std::to_string(2 * k + 1), 32, 32, 32 / 0.24f, 0, [c](SpriteCanvas& cv) { PaintCrumb(cv, c); }});
  }
}

// Darker with each bundle: a level of hit points per bundle.
std::vector<Color> Shades(std::uint32_t rgb) {
  std::vector<Color> out;
  for (int k = 0; k < 6; ++k) out.push_back(Darken(Hex(rgb), 0.1f * static_cast<float>(k)));
  return out;
}

std::vector<Color> Display() {
  std::vector<Color> out;
  for (std::uint32_t c : kDisplay) out.push_back(Hex(c));
  return out;
}

void PaintArrowTo(SpriteCanvas& cv, float degrees) {
  // Points down, turned to the fall it shows.
  auto shape = [degrees](P2 p) {
    const P2 q = sdf::Rotate(p, -degrees);
    const float shaft = sdf::Segment(q, {0, 0.55f}, {0, -0.15f}, 0.11f);
    const float head = sdf::Polygon(sdf::Rotate(q - P2{0, -0.3f}, 180), 0.4f, 3) - 0.05f;
    return std::min(shaft, head);
  };
  cv.FillColor([shape](P2 p) { return shape(p) - 0.08f; }, WithAlpha(Hex(0x1b1f3b), 0.45f), 0.05f);
  cv.FillColor(shape, Color::white());
}

void PaintButterfly(SpriteCanvas& cv, Color c) {
  const Color rim = Darken(c, 0.45f);
  for (float side : {-1.f, 1.f}) {
    cv.FillColor([side](P2 p) { return sdf::Ellipse(p - P2{0.42f * side, 0.25f}, 0.42f, 0.48f); }, rim);
    cv.FillColor([side](P2 p) { return sdf::Ellipse(p - P2{0.42f * side, 0.25f}, 0.36f, 0.42f); }, c);
    cv.FillColor([side](P2 p) { return sdf::Ellipse(p - P2{0.32f * side, -0.38f}, 0.26f, 0.3f); }, rim);
    cv.FillColor([side](P2 p) { return sdf::Ellipse(p - P2{0.32f * side, -0.38f}, 0.2f, 0.24f); }, Lighten(c, 0.25f));
    cv.FillColor(
        [side](P2 p) {
          return sdf::Circle(p - P2{0.5f * side, 0.35f}, 0.1f);
        },
        WithAlpha(Color::white(), 0.7f));
  }
  cv.FillColor([](P2 p) { return sdf::Ellipse(p, 0.09f, 0.55f); }, Hex(0x2d2a5a));
}

void PaintEmblem(SpriteCanvas& cv, Color c) {
  cv.FillColor([](P2 p) { return sdf::Star(p, 0.95f, 0.62f); }, WithAlpha(Lighten(c, 0.5f), 0.8f), 0.04f);
  cv.FillColor([](P2 p) { return sdf::Circle(p, 0.58f); }, Darken(c, 0.4f));
  cv.FillColor([](P2 p) { return sdf::Circle(p, 0.52f); }, c);
  for (float y : {-0.22f, 0.f, 0.22f})
    cv.FillColor([y](P2 p) { return sdf::Box(p - P2{0, y}, 0.5f, 0.045f, 0.04f); }, Color::white());
  for (float x : {-0.22f, 0.f, 0.22f})
    cv.FillColor([x](P2 p) { return sdf::Box(p - P2{x, 0}, 0.045f, 0.5f, 0.04f); }, WithAlpha(Color::white(), 0.8f));
}

// A beam: bright core fading to its coloured edges across, and towards both ends along.
void PaintBeam(SpriteCanvas& cv, Color c) {
  cv.Fill([](P2 p) { return sdf::Box(p, 0.9f, 3.8f, 0.6f); },
          [c](P2 p, float) {
            const float across = std::fabs(p.x) / 0.9f;
            const float core = 1.f - Smoothstep(0.f, 0.45f, across);
            const float along = 1.f - Smoothstep(2.6f, 3.8f, std::fabs(p.y));
            return WithAlpha(Mix(c, Color::white(), core), along * (0.5f + 0.5f * core));
          },
          0.2f);
}

// The outline strip: across v a soft lavender band with a bright middle; along u beads that meet
// their neighbours at the ends, so repeats show no seam.
void PaintBorder(SpriteCanvas& cv) {
  cv.Fill([](P2) { return -1.f; },
          [&cv](P2 p, float) {
            const float h = static_cast<float>(cv.height()) * cv.pixel() * 0.5f;
            const float w = static_cast<float>(cv.width()) * cv.pixel() * 0.5f;
            const float v = std::fabs(p.y) / h;  // 0 in the middle, 1 at the edges
            const float u = (p.x + w) / (2 * w);
            const float bead = 0.5f + 0.5f * std::cos(u * 2 * 3.14159265f * 2);
            const float band = 1.f - Smoothstep(0.55f, 1.f, v);
            const Color base =
                Mix(Hex(0xc9c3ff), Color::white(), (1.f - Smoothstep(0.f, 0.35f, v)) * (0.6f + 0.4f * bead));
            return WithAlpha(base, band * 0.95f);
          });
}

}  // namespace

void AddEffectRecipes(std::vector<SpriteRecipe>& out) {
  const float ppu = 128 / 0.72f;
  Sheet(out, "fx_piece", Display());
  Sheet(out, "fx_timebomb", Display());
  Sheet(out, "fx_cracker", Display());
  Sheet(out, "fx_wafer", Shades(0xe8c07a));
  Sheet(out, "fx_bread", Shades(0xc98a4b));
  Sheet(out, "fx_lolly", Shades(0xff7fc0));
  Sheet(out, "fx_ice", Shades(0x9fe8ff));
  Sheet(out, "fx_icecream", Shades(0xfff0d0));
  Sheet(out, "fx_cake", Shades(0xff9fb5));
  Sheet(out, "fx_stree", Shades(0x5fbf5f));
  Sheet(out, "fx_stele", Shades(0xb0a8c8));
  out.push_back({"fx_glow", 64, 64, 64 / 0.72f, 0, [](SpriteCanvas& cv) {
                   cv.Fill([](P2 p) { return sdf::Circle(p, 0.95f); },
                           [](P2 p, float) {
                             const float r = Len(p);
                             return WithAlpha(Color::white(), std::pow(1.f - Smoothstep(0.f, 0.95f, r), 2.f));
                           });
                 }});
  out.push_back({"fx_smoke", 64, 64, 64 / 0.72f, 0, [](SpriteCanvas& cv) {
                   for (int i = 0; i < 5; ++i) {
                     const P2 at{0.35f * std::cos(i * 1.3f), 0.3f * std::sin(i * 1.7f)};
                     cv.FillColor([at](P2 p) { return sdf::Circle(p - at, 0.45f); }, WithAlpha(Color::white(), 0.35f),
                                  0.25f);
                   }
                 }});
  for (int c = 0; c < 6; ++c) {
    const Color colour = Hex(kDisplay[c]);
    const std::string n = kColours[c];
    out.push_back({"twin_line_" + n, 32, 128, 32 / 0.18f, 0, [colour](SpriteCanvas& cv) { PaintBeam(cv, colour); }});
    out.push_back({"bf_" + n, 128, 128, ppu, 0, [colour](SpriteCanvas& cv) { PaintButterfly(cv, colour); }});
    out.push_back({"emblem_" + n, 128, 128, ppu, 0, [colour](SpriteCanvas& cv) { PaintEmblem(cv, colour); }});
  }
  const std::pair<const char*, float> arrows[] = {{"U", 0}, {"D", 180}, {"L", 90}, {"R", -90}, {"List", 0}};
  for (const auto& [dir, degrees] : arrows) {
    const bool several = std::string(dir) == "List";
    out.push_back(
        {std::string("gravity_arrow_") + dir, 64, 64, 64 / 0.5f, 0, [degrees = degrees, several](SpriteCanvas& cv) {
           PaintArrowTo(cv, degrees);
           if (several) cv.FillColor([](P2 p) { return sdf::Circle(p - P2{0, 0.62f}, 0.16f); }, Color::white());
         }});
  }
  out.push_back({"board_border", 64, 16, 64 / 0.72f, 0, PaintBorder});
}

}  // namespace host::sdl
