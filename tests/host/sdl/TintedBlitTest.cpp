// Tinted unscaled copies of ours (tinted as blended, or beforehand) and plain ones against SDL's own unscaled copy of a
// texture: the same pixels, blended or not, drawn whole or cut by a clip, wherever the copy falls.
#include "host/sdl/TintedBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tests/host/sdl/SdlCopyCheck.h"

namespace host::sdl {
namespace {

constexpr int kSize = 96;

TEST(TintedBlitTest, DrawsWhatSdlsTintedCopyDrawsWholeOrCut) {
  sdltest::CopyCheck check(kSize);
  ASSERT_TRUE(check.ok());
  // A picture with clear, solid and every translucent alpha, as a texture and as a surface.
  constexpr int kW = 40, kH = 30;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(picture, nullptr);
  std::mt19937 random(5);
  auto* px = static_cast<std::uint32_t*>(picture->pixels);
  for (int i = 0; i < kW * kH; ++i) {
    const std::uint32_t alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : std::uint32_t(i) & 255;
    px[i] = alpha << 24 | (random() & 0xffffff);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(check.renderer(), picture);
  ASSERT_NE(texture, nullptr);
  struct Case {
    SDL_Color tint;
    bool blend;
    SDL_Rect part;  // of the picture
    SDL_Point at;
    SDL_Rect clip;  // empty: none
  };
  const Case cases[] = {
      {{92, 82, 173, 255}, true, {0, 0, kW, kH}, {10, 20}, {}},  // the bars' tint
      {{92, 82, 173, 255}, false, {5, 4, 30, 20}, {10, 20}, {}},  // an opaque middle, copied
      {{255, 255, 255, 128}, true, {0, 0, kW, kH}, {70, 80}, {}},  // faded, past the bottom right
      {{255, 255, 255, 1}, true, {3, 0, 20, kH}, {-12, -7}, {}},  // past the top left
      {{200, 255, 40, 77}, true, {0, 0, kW, kH}, {30, 30}, {35, 0, 9, 96}},
      {{0, 0, 0, 255}, false, {0, 0, kW, kH}, {50, 5}, {0, 10, 96, 3}},
      {{255, 255, 255, 0}, true, {0, 0, kW, kH}, {1, 1}, {}},
  };
  // Ours tints each pixel as it blends it, or draws a picture tinted beforehand.
  auto compare = [&](const Case& c, bool beforehand) {
    const bool clipped = c.clip.w > 0;
    check.Start(clipped ? &c.clip : nullptr);
    SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    const SDL_Rect dst{c.at.x, c.at.y, c.part.w, c.part.h};
    SDL_RenderCopy(check.renderer(), texture, &c.part, &dst);
    SDL_SetClipRect(check.ours(), clipped ? &c.clip : nullptr);
    SDL_Surface* tinted = beforehand ? TintedBlit::Tint(picture, c.tint) : nullptr;
    const bool drawn = beforehand ? TintedBlit::DrawTinted(tinted, &c.part, check.ours(), dst, c.blend)
                                  : TintedBlit::Draw(picture, &c.part, check.ours(), dst, c.tint, c.blend);
    SDL_SetClipRect(check.ours(), nullptr);
    if (tinted) SDL_FreeSurface(tinted);
    EXPECT_TRUE(drawn);
    return check.Differing();
  };
  for (bool beforehand : {false, true})
    for (const Case& c : cases)
      EXPECT_EQ(compare(c, beforehand), 0) << (beforehand ? "tinted beforehand, " : "") << "tint " << int(c.tint.r) << "," << int(c.tint.g) << "," << int(c.tint.b) << ","
                             << int(c.tint.a) << " blend " << c.blend << " at " << c.at.x << "," << c.at.y;
  // Every tint channel value somewhere, blended and copied.
  for (int n = 0; n < 200; ++n) {
    auto byte = [&] { return Uint8(random() % 3 ? random() : 255); };
    const Case c{{byte(), byte(), byte(), byte()}, n % 2 == 0, {0, 0, kW, kH}, {int(random() % 80) - 20, 7}, {}};
    if (c.tint.r == 255 && c.tint.g == 255 && c.tint.b == 255 && c.tint.a == 255) continue;
    ASSERT_EQ(compare(c, n % 4 < 2), 0) << "tint " << int(c.tint.r) << "," << int(c.tint.g) << "," << int(c.tint.b) << ","
                             << int(c.tint.a) << " blend " << c.blend;
  }
  // Untinted copies are not Draw's: SDL's plain blend rounds another way.
  EXPECT_FALSE(TintedBlit::Draw(picture, nullptr, check.ours(), {0, 0, kW, kH}, {255, 255, 255, 255}, true));
  // DrawPlain rounds as that plain blend does, blended or copied, whole or cut.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  for (const Case& c : cases) {
    const bool clipped = c.clip.w > 0;
    check.Start(clipped ? &c.clip : nullptr);
    SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect dst{c.at.x, c.at.y, c.part.w, c.part.h};
    SDL_RenderCopy(check.renderer(), texture, &c.part, &dst);
    SDL_SetClipRect(check.ours(), clipped ? &c.clip : nullptr);
    EXPECT_TRUE(TintedBlit::DrawPlain(picture, &c.part, check.ours(), dst, c.blend));
    SDL_SetClipRect(check.ours(), nullptr);
    EXPECT_EQ(check.Differing(), 0) << "plain, blend " << c.blend << " at " << c.at.x << "," << c.at.y;
  }
  // A run-length picture is left to SDL.
  SDL_SetSurfaceRLE(picture, 1);
  EXPECT_FALSE(TintedBlit::DrawPlain(picture, nullptr, check.ours(), {0, 0, kW, kH}, true));
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace host::sdl
