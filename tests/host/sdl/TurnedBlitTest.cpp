// Our turned blit of a picture at any angle, blended or added: drawn where and as SDL's own turned copy draws it (not
// to the pixel: it samples on its own), and the same cut by clips as drawn whole.
#include "host/sdl/TurnedBlit.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace host::sdl {
namespace {

constexpr int kSize = 128;
constexpr int kW = 40, kH = 28;

// An opaque picture of four colours, one to a quarter, with a clear border: any wrong turn, flip or
// place puts a colour where another belongs. R, G, B, A bytes.
std::vector<std::uint8_t> Quarters() {
  std::vector<std::uint8_t> px(std::size_t(kW) * kH * 4, 0);
  const std::uint8_t colours[4][3] = {{230, 30, 30}, {30, 200, 40}, {40, 60, 220}, {240, 220, 40}};
  for (int y = 1; y < kH - 1; ++y)
    for (int x = 1; x < kW - 1; ++x) {
      const std::uint8_t* c = colours[(x >= kW / 2) + 2 * (y >= kH / 2)];
      std::uint8_t* p = &px[(std::size_t(y) * kW + x) * 4];
      p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
    }
  return px;
}

struct Case {
  SDL_FRect dst;
  double angle;  // SDL's degrees, clockwise
  int flip;
  SDL_Color tint;
  bool additive = false;
};

const Case kCases[] = {
    {{30.3f, 41.6f, 40, 28}, 30, SDL_FLIP_NONE, {255, 255, 255, 255}},
    {{20.5f, 30.2f, 61.4f, 47.7f}, -73.5, SDL_FLIP_NONE, {255, 255, 255, 255}},
    {{44.8f, 35.1f, 37.2f, 22.9f}, 151, SDL_FLIP_HORIZONTAL, {200, 230, 255, 190}},
    {{25.1f, 50.7f, 70.3f, 40.1f}, 205.2, SDL_FLIP_VERTICAL, {255, 255, 255, 120}},
    {{-15.6f, 90.4f, 52, 36}, 11, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, {255, 180, 120, 255}},
    {{30.2f, 35.5f, 58.6f, 41.3f}, 0, SDL_FLIP_NONE, {255, 240, 200, 230}, true},
    {{22.7f, 41.1f, 44.4f, 30.8f}, -38.2, SDL_FLIP_HORIZONTAL, {255, 255, 255, 255}, true},
};

SDL_Surface* Clear() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

std::uint32_t At(const SDL_Surface* s, int i) { return static_cast<const std::uint32_t*>(s->pixels)[i]; }

int MostApart(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8) most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return most;
}

TEST(TurnedBlitTest, DrawsWhereSdlsTurnedCopyDraws) {
  std::vector<std::uint8_t> px = Quarters();
  SDL_Surface* sdl = Clear();
  SDL_Surface* ours = Clear();
  ASSERT_TRUE(sdl && ours);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* texture = renderer && picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
  ASSERT_NE(texture, nullptr);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " flip " << c.flip);
    // Added light shows over a grey floor (a blend there would not brighten it); a blend over a clear one.
    const std::uint32_t floor = c.additive ? 0xff606060u : 0;
    SDL_FillRect(sdl, nullptr, floor);
    SDL_FillRect(ours, nullptr, floor);
    SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    SDL_RenderCopyExF(renderer, texture, nullptr, &c.dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    SDL_RenderFlush(renderer);
    ASSERT_TRUE(
        TurnedBlit::Draw(px.data(), kW * 4, kW, kH, c.dst, c.angle, c.flip, c.tint, ours, nullptr, c.additive));
    // Inside both, the colours agree; edges may be smoothed differently, by a pixel at most.
    int covered = 0, unlike = 0, onlyOne = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
      const std::uint32_t a = At(sdl, i), b = At(ours, i);
      const bool inA = MostApart(a, floor) > 100, inB = MostApart(b, floor) > 100;
      covered += inA;
      onlyOne += inA != inB;
      unlike += inA && inB && MostApart(a, b) > 60;
    }
    ASSERT_GT(covered, 400);
    EXPECT_LT(unlike, covered / 6) << covered;
    EXPECT_LT(onlyOne, covered / 6);
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(picture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(sdl);
  SDL_FreeSurface(ours);
}

TEST(TurnedBlitTest, CutByClipsDrawsTheSameAsWhole) {
  std::vector<std::uint8_t> px = Quarters();
  // Translucent texels too, so a pixel blended twice or missed shows.
  for (std::size_t i = 3; i < px.size(); i += 4 * 7) px[i] = std::uint8_t(px[i] / 3);
  SDL_Surface* whole = Clear();
  SDL_Surface* cut = Clear();
  ASSERT_TRUE(whole && cut);
  std::mt19937 random(11);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << " flip " << c.flip);
    for (int i = 0; i < kSize * kSize; ++i)
      static_cast<std::uint32_t*>(whole->pixels)[i] = static_cast<std::uint32_t*>(cut->pixels)[i] = random();
    ASSERT_TRUE(
        TurnedBlit::Draw(px.data(), kW * 4, kW, kH, c.dst, c.angle, c.flip, c.tint, whole, nullptr, c.additive));
    // Uneven strips across and down, every pixel in exactly one.
    const int xs[] = {0, 1, 37, 52, 53, 90, kSize}, ys[] = {0, 44, 45, 61, 100, kSize};
    for (int j = 0; j + 1 < int(std::size(ys)); ++j)
      for (int i = 0; i + 1 < int(std::size(xs)); ++i) {
        const SDL_Rect clip{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        ASSERT_TRUE(TurnedBlit::Draw(px.data(), kW * 4, kW, kH, c.dst, c.angle, c.flip, c.tint, cut, &clip, c.additive));
      }
    int differ = 0;
    for (int i = 0; i < kSize * kSize; ++i) differ += At(whole, i) != At(cut, i);
    EXPECT_EQ(differ, 0);
  }
  SDL_FreeSurface(whole);
  SDL_FreeSurface(cut);
}

}  // namespace
}  // namespace host::sdl
