// Pictures turned by quarter turns or flipped, kept and blitted unscaled, against SDL's own turned
// copy of them: the same pixels in the same place, drawn whole or cut by a clip, wherever the copy's
// rectangle falls.
#include "host/sdl/TurnedCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/host/sdl/SdlCopyCheck.h"

namespace host::sdl {
namespace {

constexpr int kSize = 96, kAtlas = 48;

class TurnedCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(check_.ok());
    std::mt19937 random(3);
    // Every alpha, with clear pixels round the frames' edges so their covered boxes are smaller.
    for (std::size_t i = 0; i < atlas_.size(); ++i) {
      const int x = int(i) % kAtlas, y = int(i) / kAtlas;
      atlas_[i] = (x % 20 < 2 || y % 9 < 1) ? random() & 0xffffff : random();
    }
    texture_ = SDL_CreateTexture(check_.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
    ASSERT_NE(texture_, nullptr);
    SDL_UpdateTexture(texture_, nullptr, atlas_.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  }
  void TearDown() override {
    if (texture_) SDL_DestroyTexture(texture_);
  }

  // SDL's turned copy and ours of one frame, over the same pixels; -1 when ours declines it.
  int Differing(const SDL_Rect& f, SDL_FRect dst, double angle, int flip, SDL_Color mod, const SDL_Rect* clip) {
    SDL_Rect at;
    if (!TurnedCache::Place(dst, angle, flip, at)) return -1;
    check_.Start(clip);
    SDL_SetTextureColorMod(texture_, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture_, mod.a);
    SDL_RenderCopyExF(check_.renderer(), texture_, &f, &dst, angle, nullptr, SDL_RendererFlip(flip));
    SDL_Surface* picture = cache_.Find(&f, dst, angle, flip, [&](int w, int h) {
      std::vector<std::uint32_t> argb;
      for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) argb.push_back(atlas_[std::size_t((f.y + y) * kAtlas + f.x + x)]);
      return TurnedCache::Stretch(argb.data(), f.w, f.h, w, h);
    });
    if (!picture) return -2;
    SDL_SetSurfaceColorMod(picture, mod.r, mod.g, mod.b);
    SDL_SetSurfaceAlphaMod(picture, mod.a);
    // Only the part its pixels cover, as the renderer blits it.
    const SDL_Rect cover = picture->clip_rect;
    SDL_Rect to{at.x + cover.x, at.y + cover.y, cover.w, cover.h};
    SDL_SetClipRect(check_.ours(), clip);
    SDL_BlitSurface(picture, &cover, check_.ours(), &to);
    SDL_SetClipRect(check_.ours(), nullptr);
    return check_.Differing();
  }

  sdltest::CopyCheck check_{kSize};
  std::vector<std::uint32_t> atlas_ = std::vector<std::uint32_t>(kAtlas * kAtlas);
  SDL_Texture* texture_ = nullptr;
  TurnedCache cache_;
};

TEST_F(TurnedCacheTest, DrawsWhatSdlsTurnedCopyDrawsWholeOrCut) {
  const SDL_Rect tall{5, 7, 9, 13}, wide{20, 30, 14, 6};  // frames in the atlas
  const SDL_Color plain{255, 255, 255, 255}, tint{92, 82, 173, 255}, faded{255, 200, 100, 90};
  struct Case {
    const SDL_Rect* frame;
    SDL_FRect dst;
    double angle;
    int flip;
    SDL_Color mod;
    SDL_Rect clip;  // empty: none
  };
  const Case cases[] = {
      // Half a turn and flipped upside down, stretched at a fractional place: the tutorial's character.
      {&tall, {20.66f, 30.94f, 17.69f, 26.37f}, -180, SDL_FLIP_VERTICAL, plain, {}},
      {&tall, {20.66f, 30.94f, 17.69f, 26.37f}, -180, SDL_FLIP_VERTICAL, plain, {25, 0, 7, 96}},
      {&tall, {20.66f, 30.94f, 17.69f, 26.37f}, 180, SDL_FLIP_NONE, faded, {0, 40, 96, 5}},
      {&tall, {-6.3f, -4.7f, 17.69f, 26.37f}, -180, SDL_FLIP_VERTICAL, tint, {}},  // past the top left
      {&tall, {-12.8f, 60.2f, 9, 13}, 90, SDL_FLIP_NONE, plain, {}},               // its own size
      {&tall, {70.3f, 80.6f, 31.2f, 22.7f}, -90, SDL_FLIP_HORIZONTAL, faded, {}},  // past the bottom right
      {&wide, {33.2f, 12.1f, 14, 6}, 0, SDL_FLIP_HORIZONTAL, plain, {}},           // a flip alone
      {&wide, {33.2f, 12.1f, 40.3f, 11.8f}, 270, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, tint, {30, 10, 9, 40}},
      {&wide, {33.2f, 12.1f, 40.3f, 11.8f}, -270, SDL_FLIP_VERTICAL, plain, {}},
  };
  for (const Case& c : cases) {
    const bool clipped = c.clip.w > 0;
    EXPECT_EQ(Differing(*c.frame, c.dst, c.angle, c.flip, c.mod, clipped ? &c.clip : nullptr), 0)
        << "angle " << c.angle << " flip " << c.flip << " at " << c.dst.x << "," << c.dst.y << " clip w " << c.clip.w;
  }
  // Many more places and sizes, every quarter turn and flip, with one cache: what it keeps for one
  // size or turn never stands in for another.
  std::mt19937 random(11);
  const float fractions[] = {0, .125f, .25f, .3f, .625f, .7f, .875f, .5f};
  const double angles[] = {90, -90, 180, -180, 270, -270, 0, 360};
  int drawn = 0;
  for (int n = 0; n < 1500; ++n) {
    const SDL_Rect& f = n % 2 ? tall : wide;
    const double angle = angles[random() % 8];
    const int flip = int(random() % 4);
    auto pick = [&](int base, int spread) { return float(base + int(random() % spread)) + fractions[random() % 8]; };
    const SDL_FRect dst{pick(-30, 100), pick(-30, 100), pick(2, 40), pick(2, 40)};
    const SDL_Rect clip{int(random() % kSize) - 10, int(random() % kSize) - 10, 30, 50};
    const int differ = Differing(f, dst, angle, flip, n % 3 ? plain : faded, n % 4 ? nullptr : &clip);
    if (differ < 0) continue;
    ++drawn;
    ASSERT_EQ(differ, 0) << "angle " << angle << " flip " << flip << " at " << dst.x << "," << dst.y << " size "
                         << dst.w << "x" << dst.h;
  }
  EXPECT_GT(drawn, 1000);
}

TEST_F(TurnedCacheTest, LeavesToSdlWhatItCannotPlaceAsSdlDoes) {
  SDL_Rect at;
  // A half-pixel tie, which SDL's sine decides; turns between quarters; unflipped whole turns, which
  // SDL copies without turning; nothing left after truncation.
  EXPECT_FALSE(TurnedCache::Place({10, 10, 17.5f, 13}, 180, SDL_FLIP_NONE, at));
  EXPECT_FALSE(TurnedCache::Place({10, 10, 17.3f, 13}, 45, SDL_FLIP_NONE, at));
  EXPECT_FALSE(TurnedCache::Place({10, 10, 17.3f, 13}, 360, SDL_FLIP_NONE, at));
  EXPECT_FALSE(TurnedCache::Place({10, 10, 0.7f, 13}, 90, SDL_FLIP_NONE, at));
  EXPECT_TRUE(TurnedCache::Place({10, 10, 17.3f, 13}, 360, SDL_FLIP_VERTICAL, at));
  // A quarter turn swaps the sides.
  ASSERT_TRUE(TurnedCache::Place({10.9f, 20.2f, 17.3f, 13}, 90, SDL_FLIP_NONE, at));
  EXPECT_EQ(at.w, 13);
  EXPECT_EQ(at.h, 17);
}

}  // namespace
}  // namespace host::sdl
