// A picture of one colour filled straight into a surface against SDL's own stretched copy of it:
// the same pixels, drawn whole or cut by a clip, wherever the copy's rectangle falls.
#include "host/sdl/UniformFill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
}  // namespace host::sdl
