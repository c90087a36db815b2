#include "host/sdl/TintedBlit.h"

#include <SDL.h>

#include <cstdint>

namespace host::sdl {
namespace {

// x / 255 rounded down, exact for every product of two bytes.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

bool TintedBlit::Draw(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* to, const SDL_Rect& at, SDL_Color tint,
                      bool blend) {
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255, faded = tint.a != 255;
  if (!tinted && !faded) return false;
  if (!from || !to || from->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      to->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(from) || SDL_MUSTLOCK(to))
    return false;
  // SDL_BlitSurface's own clipping: the part within the picture, then within the clip rectangle.
  SDL_Rect src = part ? *part : SDL_Rect{0, 0, from->w, from->h};
  int x = at.x, y = at.y;
  if (src.x < 0) src.w += src.x, x -= src.x, src.x = 0;
  if (src.y < 0) src.h += src.y, y -= src.y, src.y = 0;
  if (src.w > from->w - src.x) src.w = from->w - src.x;
  if (src.h > from->h - src.y) src.h = from->h - src.y;
  const SDL_Rect& clip = to->clip_rect;
  if (int d = clip.x - x; d > 0) src.w -= d, x += d, src.x += d;
  if (int d = x + src.w - clip.x - clip.w; d > 0) src.w -= d;
  if (int d = clip.y - y; d > 0) src.h -= d, y += d, src.y += d;
  if (int d = y + src.h - clip.y - clip.h; d > 0) src.h -= d;
  if (src.w <= 0 || src.h <= 0) return true;
  for (int row = 0; row < src.h; ++row) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                                            (src.y + row) * from->pitch) + src.x;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) + (y + row) * to->pitch) + x;
    for (int col = 0; col < src.w; ++col) {
      const std::uint32_t s = in[col];
      std::uint32_t a = s >> 24;
      if (faded) a = Div255(a * tint.a);
      if (blend && a == 0) continue;  // leaves the pixel as it is
      std::uint32_t r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255;
      if (tinted) r = Div255(r * tint.r), g = Div255(g * tint.g), b = Div255(b * tint.b);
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
  return true;
}

}  // namespace host::sdl
