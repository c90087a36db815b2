#include "host/sdl/TurnedBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace host::sdl {
bool TurnedBlit::Draw(const std::uint8_t* rgba, int stride, int fw, int fh, const SDL_FRect& dst, double angle,
                      int flip, SDL_Color tint, SDL_Surface* target, const SDL_Rect* clip, bool additive) {
  if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (fw <= 0 || fh <= 0 || !(dst.w > 0) || !(dst.h > 0) || tint.a == 0) return true;
  const double radians = angle * M_PI / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double hw = double(dst.w) * 0.5, hh = double(dst.h) * 0.5;
  const double cx = double(dst.x) + hw, cy = double(dst.y) + hh;
  // The turned rectangle's bounds, a pixel to spare for the smooth edge.
  const double ex = std::fabs(hw * c) + std::fabs(hh * s), ey = std::fabs(hw * s) + std::fabs(hh * c);
  SDL_Rect box{int(std::floor(cx - ex)) - 1, int(std::floor(cy - ey)) - 1, 0, 0};
  box.w = int(std::ceil(cx + ex)) + 1 - box.x;
  box.h = int(std::ceil(cy + ey)) + 1 - box.y;
  SDL_Rect limit{0, 0, target->w, target->h};
  if (clip && !SDL_IntersectRect(&limit, clip, &limit)) return true;
  if (!SDL_IntersectRect(&box, &limit, &box)) return true;
  // Source places in 1/65536ths of a texel, as exact integer sums of one step per pixel across and
  // one per row down from the origin: the same for a pixel whatever part of the draw a clip leaves.
  const double su = double(fw) / double(dst.w), sv = double(fh) / double(dst.h);
  const double fx = (flip & SDL_FLIP_HORIZONTAL) ? -1.0 : 1.0, fy = (flip & SDL_FLIP_VERTICAL) ? -1.0 : 1.0;
  // u = (fx * (dx c + dy s) + hw) su - 0.5, v = (fy * (-dx s + dy c) + hh) sv - 0.5, dx = px + 0.5 - cx.
  const double uAcross = fx * c * su, uDown = fx * s * su, vAcross = -fy * s * sv, vDown = fy * c * sv;
  const double u0 = (fx * (-(cx - 0.5) * c - (cy - 0.5) * s) + hw) * su - 0.5;
  const double v0 = (fy * ((cx - 0.5) * s - (cy - 0.5) * c) + hh) * sv - 0.5;
  auto fixed = [](double v) { return std::int64_t(std::llround(v * 65536.0)); };
  const std::int64_t U0 = fixed(u0), V0 = fixed(v0), UA = fixed(uAcross), UD = fixed(uDown), VA = fixed(vAcross),
                     VD = fixed(vDown);
  const std::int64_t lowU = -65536, lowV = -65536, highU = std::int64_t(fw) << 16, highV = std::int64_t(fh) << 16;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  // x / 255 rounded, for x up to 255 * 255.
  auto div255 = [](std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; };
  static constexpr std::uint8_t kClear[4] = {0, 0, 0, 0};
  for (int py = box.y; py < box.y + box.h; ++py) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + py * target->pitch);
    const std::int64_t rowU = U0 + UD * py, rowV = V0 + VD * py;
    // The pixels of the row that may fall on the picture, a little widened; each is still tested.
    double from = box.x, to = box.x + box.w;
    auto narrow = [&](std::int64_t at, std::int64_t step, std::int64_t low, std::int64_t high) {
      if (step == 0) {
        if (at <= low || at >= high) to = from;
        return;
      }
      double a = double(low - at) / double(step), b = double(high - at) / double(step);
      if (a > b) std::swap(a, b);
      from = std::max(from, std::floor(a) - 1), to = std::min(to, std::ceil(b) + 2);
    };
    narrow(rowU, UA, lowU, highU);
    narrow(rowV, VA, lowV, highV);
    for (int px = int(from); px < int(to); ++px) {
      const std::int64_t U = rowU + UA * px, V = rowV + VA * px;
      if (U <= lowU || V <= lowV || U >= highU || V >= highV) continue;
      const int iu = int(U >> 16), iv = int(V >> 16);
      const std::uint32_t wu = std::uint32_t(U >> 8) & 255, wv = std::uint32_t(V >> 8) & 255;
      const std::uint8_t *t00, *t10, *t01, *t11;
      if (iu >= 0 && iv >= 0 && iu + 1 < fw && iv + 1 < fh) {
        t00 = rgba + std::ptrdiff_t(iv) * stride + iu * 4, t10 = t00 + 4, t01 = t00 + stride, t11 = t01 + 4;
      } else {
        auto at = [&](int i, int j) {
          return i < 0 || j < 0 || i >= fw || j >= fh ? kClear : rgba + std::ptrdiff_t(j) * stride + i * 4;
        };
        t00 = at(iu, iv), t10 = at(iu + 1, iv), t01 = at(iu, iv + 1), t11 = at(iu + 1, iv + 1);
      }
      std::uint32_t sa, pr, pg, pb;
      const std::uint32_t w00 = (256 - wu) * (256 - wv), w10 = wu * (256 - wv), w01 = (256 - wu) * wv, w11 = wu * wv;
      if ((t00[3] & t10[3] & t01[3] & t11[3]) == 255) {
        // Inside the picture's solid part: the colours smoothed as they are.
        sa = 255;
        pr = (w00 * t00[0] + w10 * t10[0] + w01 * t01[0] + w11 * t11[0] + 32768) >> 16;
        pg = (w00 * t00[1] + w10 * t10[1] + w01 * t01[1] + w11 * t11[1] + 32768) >> 16;
        pb = (w00 * t00[2] + w10 * t10[2] + w01 * t01[2] + w11 * t11[2] + 32768) >> 16;
      } else {
        // Smoothed with alpha-weighted colours, so a clear texel adds no dark fringe. The weights
        // sum to 65536: each sum stays under 2^32.
        const std::uint32_t a00 = w00 * t00[3], a10 = w10 * t10[3], a01 = w01 * t01[3], a11 = w11 * t11[3];
        const std::uint32_t a = a00 + a10 + a01 + a11;
        if (a < 32768) continue;
        sa = (a + 32768) >> 16;
        pr = div255((a00 * t00[0] + a10 * t10[0] + a01 * t01[0] + a11 * t11[0]) >> 16);
        pg = div255((a00 * t00[1] + a10 * t10[1] + a01 * t01[1] + a11 * t11[1]) >> 16);
        pb = div255((a00 * t00[2] + a10 * t10[2] + a01 * t01[2] + a11 * t11[2]) >> 16);
      }
      if (!plain) {
        pr = div255(div255(pr * tint.r) * tint.a), pg = div255(div255(pg * tint.g) * tint.a);
        pb = div255(div255(pb * tint.b) * tint.a), sa = div255(sa * tint.a);
        if (sa == 0) continue;
      }
      std::uint32_t& d = row[px];
      if (additive) {
        // The colours added, the alpha left as it was.
        d = (d & 0xff000000u) | std::min<std::uint32_t>(255, ((d >> 16) & 0xff) + pr) << 16 |
            std::min<std::uint32_t>(255, ((d >> 8) & 0xff) + pg) << 8 | std::min<std::uint32_t>(255, (d & 0xff) + pb);
        continue;
      }
      if (sa == 255) {
        d = 0xff000000u | std::min<std::uint32_t>(255, pr) << 16 | std::min<std::uint32_t>(255, pg) << 8 |
            std::min<std::uint32_t>(255, pb);
        continue;
      }
      const std::uint32_t k = 255 - sa;
      const std::uint32_t na = std::min<std::uint32_t>(255, sa + div255((d >> 24) * k));
      const std::uint32_t nr = std::min<std::uint32_t>(255, pr + div255(((d >> 16) & 0xff) * k));
      const std::uint32_t ng = std::min<std::uint32_t>(255, pg + div255(((d >> 8) & 0xff) * k));
      const std::uint32_t nb = std::min<std::uint32_t>(255, pb + div255((d & 0xff) * k));
      d = na << 24 | nr << 16 | ng << 8 | nb;
    }
  }
  return true;
}

}  // namespace host::sdl
