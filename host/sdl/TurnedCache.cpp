#include "host/sdl/TurnedCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace host::sdl {
namespace {

constexpr std::size_t kMostPixels = 6u << 20;      // all pictures together
constexpr std::size_t kPicturePixels = 3u << 20;   // one picture: a full 1080 x 1920 screen fits
constexpr std::size_t kMostPictures = 32;

// Quarter turns clockwise, 0 to 3; -1 when the angle is not a whole number of them.
int Quarters(double angle) {
  if (!(std::fabs(angle) < 1e6) || std::fmod(angle, 90.0) != 0) return -1;
  return ((int(angle / 90.0) % 4) + 4) % 4;
}

}  // namespace

TurnedCache::~TurnedCache() { Clear(); }

void TurnedCache::Clear() {
  for (auto& [key, picture] : turned_) SDL_FreeSurface(picture);
  turned_.clear();
  pixels_ = 0;
}

bool TurnedCache::Place(const SDL_FRect& dst, double angle, int flip, SDL_Rect& out) {
  const int quarters = Quarters(angle);
  if (quarters < 0 || (flip == 0 && std::fmod(angle, 360.0) == 0)) return false;
  const int w = int(dst.w), h = int(dst.h);
  if (w <= 0 || h <= 0 || std::size_t(w) * std::size_t(h) > kPicturePixels) return false;
  // SDL's own arithmetic: the truncated rectangle's corners turned about the unrounded centre, with
  // its sine and cosine (not exact at quarter turns), the least of them rounded to nearest.
  const double rad = angle * (M_PI / 180.0), s = std::sin(rad), c = std::cos(rad);
  const double cx = dst.w / 2.0f, cy = dst.h / 2.0f;
  double x = HUGE_VAL, y = HUGE_VAL;
  for (double px : {-cx, w - cx})
    for (double py : {-cy, h - cy}) {
      x = std::min(x, px * c - py * s);
      y = std::min(y, px * s + py * c);
    }
  x += cx;
  y += cy;
  // Which way a half rounds depends on the sine's last bits: leave those to SDL.
  auto tie = [](double v) { return std::fabs(v - std::floor(v) - 0.5) < 1e-6; };
  if (tie(x) || tie(y)) return false;
  out = {int(dst.x) + int(std::nearbyint(x)), int(dst.y) + int(std::nearbyint(y)), quarters % 2 ? h : w,
         quarters % 2 ? w : h};
  return true;
}

SDL_Surface* TurnedCache::Stretch(const std::uint32_t* argb, int fw, int fh, int w, int h) {
  // SDL's surface functions take the pixels as writable; they are only read here.
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), fw, fh, 32, fw * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool made = from && picture;
  if (made && w == fw && h == fh) {
    // SDL blits a picture of the same size instead of stretching it.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    made = SDL_BlitSurface(from, nullptr, picture, nullptr) == 0;
  } else if (made) {
    made = SDL_SoftStretchLinear(from, nullptr, picture, nullptr) == 0;
  }
  if (from) SDL_FreeSurface(from);
  if (!made && picture) SDL_FreeSurface(picture);
  return made ? picture : nullptr;
}

void TurnedCache::MarkCover(SDL_Surface* picture) {
  int x0 = picture->w, y0 = picture->h, x1 = 0, y1 = 0;
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch);
    for (int x = 0; x < picture->w; ++x)
      if (row[x] >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
  }
  const SDL_Rect cover{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  SDL_SetClipRect(picture, &cover);
}

SDL_Surface* TurnedCache::Find(const void* picture, const SDL_FRect& dst, double angle, int flip,
                               const std::function<SDL_Surface*(int w, int h)>& stretch) {
  const int quarters = Quarters(angle);
  const int w = int(dst.w), h = int(dst.h);
  if (quarters < 0 || w <= 0 || h <= 0) return nullptr;
  const Key key{picture, w, h, quarters, flip};
  if (auto it = turned_.find(key); it != turned_.end()) return it->second;
  const std::size_t pixels = std::size_t(w) * std::size_t(h);
  if (pixels > kPicturePixels) return nullptr;
  if (pixels_ + pixels > kMostPixels || turned_.size() >= kMostPictures) Clear();
  SDL_Surface* from = stretch(w, h);
  if (!from) return nullptr;
  const bool across = quarters % 2 != 0;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, across ? h : w, across ? w : h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(from);
    return nullptr;
  }
  // Each pixel centre, in doubled units about the middle, flipped, then turned clockwise (SDL's sense
  // on a screen whose y runs down).
  const int c = quarters == 0 ? 1 : quarters == 2 ? -1 : 0, s = quarters == 1 ? 1 : quarters == 3 ? -1 : 0;
  const int ow = out->w, oh = out->h;
  for (int j = 0; j < h; ++j) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) + j * from->pitch);
    for (int i = 0; i < w; ++i) {
      int x = 2 * i + 1 - w, y = 2 * j + 1 - h;
      if (flip & SDL_FLIP_HORIZONTAL) x = -x;
      if (flip & SDL_FLIP_VERTICAL) y = -y;
      const int u = (x * c - y * s + ow - 1) / 2, v = (x * s + y * c + oh - 1) / 2;
      reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + v * out->pitch)[u] = in[i];
    }
  }
  SDL_FreeSurface(from);
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
  MarkCover(out);
  turned_[key] = out;
  pixels_ += pixels;
  return out;
}

}  // namespace host::sdl
