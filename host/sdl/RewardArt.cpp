#include "host/sdl/RewardArt.h"

#include <cmath>

namespace host::sdl {
namespace {

constexpr float kUi = 100.f;

void PaintGiftBox(SpriteCanvas& cv) {
  const Color paper = Hex(0xe8487a), ribbon = Hex(0xffd34d);
  auto body = [](P2 p) { return sdf::Box(p - P2{0, -0.22f}, 0.62f, 0.52f, 0.06f); };
  auto lid = [](P2 p) { return sdf::Box(p - P2{0, 0.36f}, 0.72f, 0.16f, 0.05f); };
  cv.FillColor([&](P2 p) { return std::min(body(p), lid(p)) - 0.05f; }, Darken(paper, 0.5f));
  cv.FillColor(body, paper);
  cv.FillColor(lid, Lighten(paper, 0.15f));
  cv.FillColor([&](P2 p) { return std::max(sdf::Box(p, 0.1f, 0.8f, 0), std::min(body(p), lid(p))); }, ribbon);
  cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{-0.24f, 0.66f}, 0.22f, 0.13f); }, ribbon);
  cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{0.24f, 0.66f}, 0.22f, 0.13f); }, ribbon);
  cv.FillColor([](P2 p) { return sdf::Circle(p - P2{0, 0.58f}, 0.1f); }, Darken(ribbon, 0.25f));
}

void PaintShine(SpriteCanvas& cv) {
  // Eight soft rays round a warm glow.
  cv.Fill([](P2 p) { return Len(p) - 0.95f; },
          [](P2 p, float) {
            const float r = Len(p), a = std::atan2(p.y, p.x);
            const float ray = std::pow(std::fabs(std::cos(a * 4)), 6.f);
            const float fade = std::max(0.f, 1.f - r);
            return WithAlpha(Hex(0xfff2a8), Mathf::Clamp01((0.25f + 0.75f * ray) * fade * fade));
          });
}

void PaintMoves(SpriteCanvas& cv) {
  // A footprint pair and a plus: more steps.
  const Color ink = Hex(0x49c26b);
  cv.FillColor([](P2 p) { return sdf::Circle(p, 0.92f); }, Darken(ink, 0.45f));
  cv.FillColor([](P2 p) { return sdf::Circle(p, 0.84f); }, ink);
  cv.FillColor([](P2 p) { return sdf::Box(p, 0.5f, 0.13f, 0.04f); }, Color::white());
  cv.FillColor([](P2 p) { return sdf::Box(p, 0.13f, 0.5f, 0.04f); }, Color::white());
  cv.FillColor([](P2 p) { return sdf::Ellipse(p - P2{-0.32f, 0.42f}, 0.2f, 0.12f); }, WithAlpha(Color::white(), 0.4f));
}

}  // namespace

void AddRewardRecipes(std::vector<SpriteRecipe>& out) {
  out.push_back({"reward_box", 128, 128, kUi, 0, PaintGiftBox, false});
  out.push_back({"reward_shine", 128, 128, kUi, 0, PaintShine, false});
  out.push_back({"reward_moves", 96, 96, kUi, 0, PaintMoves, false});
}

}  // namespace host::sdl
