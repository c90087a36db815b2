// A picture of one colour, and untextured triangles of one colour making a rectangle, filled straight
// into a surface against SDL's own stretched copy and geometry: the same pixels, drawn whole or cut by
// a clip, wherever the rectangle falls.
#include "host/sdl/UniformFill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/host/sdl/SdlCopyCheck.h"

namespace host::sdl {
namespace {

constexpr int kSize = 120;

struct Case {
  std::uint32_t argb;  // the picture's one colour
  SDL_Color mod;
  SDL_FRect dst;
  SDL_Rect clip;  // empty: none
};

TEST(UniformFillTest, FillsWhatSdlsStretchedCopyDrawsWholeOrCut) {
  const Case cases[] = {
      {0xc0336699u, {255, 255, 255, 255}, {10.3f, 5.7f, 60.6f, 40.5f}, {}},
      {0xffffffffu, {20, 30, 40, 128}, {10.3f, 5.7f, 60.6f, 40.5f}, {0, 20, 50, 7}},
      {0xffffffffu, {0, 0, 0, 170}, {-30.5f, -2.5f, 300.2f, 200.7f}, {}},  // beyond the surface
      {0xffffffffu, {0, 0, 0, 170}, {-30.5f, -2.5f, 300.2f, 200.7f}, {33, 41, 17, 60}},
      {0x80ffffffu, {255, 200, 100, 255}, {70.6f, 90.2f, 300.f, 200.f}, {}},
      {0x01020304u, {255, 255, 255, 1}, {3.f, 3.f, 5.f, 4.f}, {4, 0, 1, 120}},
      {0xff808080u, {255, 255, 255, 255}, {-1, -1, 122, 122}, {59, 59, 2, 2}},  // opaque: a plain fill
  };
  sdltest::CopyCheck check(kSize);
  ASSERT_TRUE(check.ok());
  SDL_Renderer* r = check.renderer();
  // The colour in the middle of a bigger picture, its neighbours different, as in an atlas.
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  UniformFill fill;
  for (const Case& c : cases) {
    std::vector<std::uint32_t> texels(64, 0xff00ff00u);
    for (int y = 2; y < 6; ++y)
      for (int x = 2; x < 6; ++x) texels[std::size_t(y * 8 + x)] = c.argb;
    SDL_UpdateTexture(t, nullptr, texels.data(), 32);
    SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetTextureAlphaMod(t, c.mod.a);
    const bool clipped = c.clip.w > 0;
    check.Start(clipped ? &c.clip : nullptr);
    const SDL_Rect src{2, 2, 4, 4};
    SDL_RenderCopyF(r, t, &src, &c.dst);
    const SDL_Rect covered{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
    const std::uint32_t mod =
        std::uint32_t(c.mod.r) << 24 | std::uint32_t(c.mod.g) << 16 | std::uint32_t(c.mod.b) << 8 | c.mod.a;
    ASSERT_TRUE(fill.Fill(check.ours(), covered, clipped ? &c.clip : nullptr, c.argb, mod));
    EXPECT_EQ(check.Differing(), 0) << std::hex << c.argb << std::dec << " at " << c.dst.x << "," << c.dst.y << " clip w "
                         << c.clip.w;
  }
  SDL_DestroyTexture(t);
}

struct Shape {
  float x0, y0, x1, y1;
  SDL_Color colour;
  SDL_Rect clip;  // empty: none
};

// Corners lower left, upper left, upper right, lower right (y down), as a widget's fill is drawn.
std::vector<SDL_Vertex> Corners(const Shape& s) {
  return {{{s.x0, s.y1}, s.colour, {0, 0}},
          {{s.x0, s.y0}, s.colour, {0, 0}},
          {{s.x1, s.y0}, s.colour, {0, 0}},
          {{s.x1, s.y1}, s.colour, {0, 0}}};
}

TEST(UniformFillTest, FillsWhatSdlsGeometryDrawsForOneColourRectanglesWholeOrCut) {
  std::vector<Shape> shapes = {
      {10.3f, 5.7f, 70.9f, 46.2f, {20, 30, 40, 128}, {}},
      {10.3f, 5.7f, 70.9f, 46.2f, {20, 30, 40, 128}, {0, 20, 50, 7}},
      {-30.5f, -2.5f, 269.7f, 198.2f, {0, 0, 0, 170}, {}},  // beyond the surface
      {-30.5f, -2.5f, 269.7f, 198.2f, {0, 0, 0, 170}, {33, 41, 17, 60}},
      {-0.7f, -0.2f, 0.9f, 3.5f, {200, 100, 50, 90}, {}},  // towards zero, not down
      {20.5f, 20.5f, 21.4f, 60.f, {255, 255, 255, 200}, {}},  // under a pixel wide: nothing
      {3.f, 3.f, 8.f, 7.f, {1, 2, 3, 1}, {4, 0, 1, 120}},
      {-1, -1, 121, 121, {128, 128, 128, 255}, {59, 59, 2, 2}},  // opaque: a plain fill
      {40.f, 40.f, 80.f, 80.f, {255, 0, 0, 0}, {}},  // clear: nothing changes
  };
  // And a seeded spread of places, colours and clips.
  std::mt19937 random(11);
  auto unit = [&] { return std::uniform_real_distribution<float>(0, 1)(random); };
  for (int i = 0; i < 300; ++i) {
    Shape s;
    s.x0 = unit() * 160 - 20, s.y0 = unit() * 160 - 20;
    if (i % 4 == 0) s.x0 = std::round(s.x0 * 2) / 2, s.y0 = std::round(s.y0 * 2) / 2;
    s.x1 = s.x0 + 0.01f + unit() * 80, s.y1 = s.y0 + 0.01f + unit() * 80;
    const std::uint32_t c = random();
    s.colour = {Uint8(c), Uint8(c >> 8), Uint8(c >> 16), Uint8(i % 5 == 0 ? 255 : c >> 24)};
    s.clip = i % 3 == 0 ? SDL_Rect{int(unit() * 100), int(unit() * 100), int(unit() * 60), int(unit() * 60)} : SDL_Rect{};
    shapes.push_back(s);
  }
  sdltest::CopyCheck check(kSize);
  ASSERT_TRUE(check.ok());
  SDL_Renderer* r = check.renderer();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  UniformFill fill;
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  for (const Shape& s : shapes) {
    const std::vector<SDL_Vertex> v = Corners(s);
    SDL_Rect covered;
    std::uint32_t argb = 0;
    ASSERT_TRUE(UniformFill::Rectangle(v.data(), 4, quad, 6, covered, argb));
    const bool clipped = s.clip.w > 0;
    check.Start(clipped ? &s.clip : nullptr);
    SDL_RenderGeometry(r, nullptr, v.data(), 4, quad, 6);
    ASSERT_TRUE(fill.FillGeometry(check.ours(), covered, clipped ? &s.clip : nullptr, argb));
    EXPECT_EQ(check.Differing(), 0) << s.x0 << "," << s.y0 << " to " << s.x1 << "," << s.y1 << " colour "
                                    << std::hex << argb << std::dec << " clip w " << s.clip.w;
  }
}

TEST(UniformFillTest, LeavesOtherGeometryToSdl) {
  const SDL_Color white{255, 255, 255, 255}, red{255, 0, 0, 255};
  struct Case {
    const char* what;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  const Shape square{10, 10, 20, 20, white, {}};
  std::vector<SDL_Vertex> twoColours = Corners(square), turned = Corners(square), mirrored = Corners(square);
  twoColours[2].color = red;
  turned[1].position.x += 0.5f;
  std::swap(mirrored[0], mirrored[3]);
  std::swap(mirrored[1], mirrored[2]);
  const Case cases[] = {
      {"two colours", twoColours, {0, 1, 2, 0, 2, 3}},
      {"not a rectangle", turned, {0, 1, 2, 0, 2, 3}},
      {"mirrored", mirrored, {0, 1, 2, 0, 2, 3}},
      {"other diagonal", Corners(square), {0, 1, 3, 1, 2, 3}},
      {"one triangle", Corners(square), {0, 1, 2}},
      {"empty", Corners({10, 10, 10, 20, white, {}}), {0, 1, 2, 0, 2, 3}},
      {"far off", Corners({-1e9f, 10, 20, 20, white, {}}), {0, 1, 2, 0, 2, 3}},
  };
  for (const Case& c : cases) {
    SDL_Rect covered;
    std::uint32_t argb = 0;
    EXPECT_FALSE(UniformFill::Rectangle(c.vertices.data(), int(c.vertices.size()), c.indices.data(),
                                        int(c.indices.size()), covered, argb))
        << c.what;
  }
}

}  // namespace
}  // namespace host::sdl
