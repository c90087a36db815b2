#include "host/sdl/TintedBlit.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace host::sdl {
namespace {

// x / 255 rounded down, exact for every product of two bytes.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }


// SDL_BlitSurface's own clipping: the part within the picture, then within the clip rectangle.
// False when nothing is left; `src` and (x, y) are what is copied, and where.
bool Clip(const SDL_Surface* from, const SDL_Rect* part, const SDL_Surface* to, const SDL_Rect& at, SDL_Rect& src,
          int& x, int& y) {
  src = part ? *part : SDL_Rect{0, 0, from->w, from->h};
  x = at.x, y = at.y;
  if (src.x < 0) src.w += src.x, x -= src.x, src.x = 0;
  if (src.y < 0) src.h += src.y, y -= src.y, src.y = 0;
  if (src.w > from->w - src.x) src.w = from->w - src.x;
  if (src.h > from->h - src.y) src.h = from->h - src.y;
  const SDL_Rect& clip = to->clip_rect;
  if (int d = clip.x - x; d > 0) src.w -= d, x += d, src.x += d;
  if (int d = x + src.w - clip.x - clip.w; d > 0) src.w -= d;
  if (int d = clip.y - y; d > 0) src.h -= d, y += d, src.y += d;
  if (int d = y + src.h - clip.y - clip.h; d > 0) src.h -= d;
  return src.w > 0 && src.h > 0;
}

bool Usable(const SDL_Surface* s) {
  return s && s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s);
}

// Each pixel through SDL's tinted blit: `tinting` works out a source pixel as SDL tints it, and the
// result is blended (or copied) as SDL does.
template <typename Tinting>
void Blend(const SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, int x, int y, bool blend, Tinting tinting) {
  for (int row = 0; row < src.h; ++row) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                                            (src.y + row) * from->pitch) + src.x;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) + (y + row) * to->pitch) + x;
    for (int col = 0; col < src.w; ++col) {
      std::uint32_t a, r, g, b;
      if (!tinting(in[col], a, r, g, b)) continue;  // clear, and blended: the pixel stays
      if (blend && a < 255) {
        r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
        const std::uint32_t d = out[col], k = 255 - a;
        a += Div255(k * (d >> 24));
        r += Div255(k * ((d >> 16) & 255));
        g += Div255(k * ((d >> 8) & 255));
        b += Div255(k * (d & 255));
      }
      out[col] = a << 24 | r << 16 | g << 8 | b;
    }
  }
}

}  // namespace

bool TintedBlit::Draw(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* to, const SDL_Rect& at, SDL_Color tint,
                      bool blend) {
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255, faded = tint.a != 255;
  if (!tinted && !faded) return false;
  if (!Usable(from) || !Usable(to)) return false;
  SDL_Rect src;
  int x, y;
  if (!Clip(from, part, to, at, src, x, y)) return true;
  Blend(from, src, to, x, y, blend,
        [&](std::uint32_t s, std::uint32_t& a, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
          a = s >> 24;
          if (faded) a = Div255(a * tint.a);
          if (blend && a == 0) return false;
          r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255;
          if (tinted) r = Div255(r * tint.r), g = Div255(g * tint.g), b = Div255(b * tint.b);
          return true;
        });
  return true;
}

SDL_Surface* TintedBlit::Tint(SDL_Surface* from, SDL_Color tint) {
  if (!Usable(from)) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  for (int row = 0; row < from->h; ++row) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) + row * from->pitch);
    auto* o = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + row * out->pitch);
    for (int col = 0; col < from->w; ++col) {
      const std::uint32_t s = in[col];
      o[col] = Div255((s >> 24) * tint.a) << 24 | Div255(((s >> 16) & 255) * tint.r) << 16 |
               Div255(((s >> 8) & 255) * tint.g) << 8 | Div255((s & 255) * tint.b);
    }
  }
  return out;
}

bool TintedBlit::DrawTinted(SDL_Surface* tinted, const SDL_Rect* part, SDL_Surface* to, const SDL_Rect& at,
                            bool blend) {
  if (!Usable(tinted) || !Usable(to)) return false;
  SDL_Rect src;
  int x, y;
  if (!Clip(tinted, part, to, at, src, x, y)) return true;
  if (!blend) {
    for (int row = 0; row < src.h; ++row)
      std::memcpy(static_cast<std::uint8_t*>(to->pixels) + (y + row) * to->pitch + x * 4,
                  static_cast<const std::uint8_t*>(tinted->pixels) + (src.y + row) * tinted->pitch + src.x * 4,
                  std::size_t(src.w) * 4);
    return true;
  }
  Blend(tinted, src, to, x, y, true,
        [](std::uint32_t s, std::uint32_t& a, std::uint32_t& r, std::uint32_t& g, std::uint32_t& b) {
          a = s >> 24;
          if (a == 0) return false;
          r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255;
          return true;
        });
  return true;
}

}  // namespace host::sdl
