#include "host/sdl/TintedBlit.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// One pixel as SDL's tinted blit works it out: tinted by `tint` (a byte per channel, 255 leaves it),
// then blended over `d` (or copied). A clear pixel blended leaves `d` as it is, a solid one gives
// itself: the formula needs no test for either.
inline std::uint32_t Pixel(std::uint32_t s, std::uint32_t d, SDL_Color tint, bool blend) {
  const std::uint32_t a = Div255((s >> 24) * tint.a);
  std::uint32_t r = Div255(((s >> 16) & 255) * tint.r), g = Div255(((s >> 8) & 255) * tint.g),
                b = Div255((s & 255) * tint.b);
  if (!blend) return a << 24 | r << 16 | g << 8 | b;
  const std::uint32_t k = 255 - a;
  r = Div255(r * a) + Div255(k * ((d >> 16) & 255));
  g = Div255(g * a) + Div255(k * ((d >> 8) & 255));
  b = Div255(b * a) + Div255(k * (d & 255));
  return (a + Div255(k * (d >> 24))) << 24 | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
// Div255 on eight 16-bit products of two bytes (no sum passes 65,280).
inline __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// What two pixels (16 bits a channel) weigh source and destination by: each colour channel by its
// pixel's alpha `a` and 255 - a; the alpha channel takes a + k * da, and a times 255 is a.
struct AlphaLanes {
  __m128i by, k;
};
inline AlphaLanes WeightsOf(__m128i s) {
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  return {_mm_or_si128(alpha, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0)), _mm_sub_epi16(_mm_set1_epi16(255), alpha)};
}

// Pixel on two pixels, widened to 16 bits a channel (b, g, r, a each).
inline __m128i PixelsX2(__m128i s, __m128i d, __m128i tint, bool blend) {
  s = Div255x8(_mm_mullo_epi16(s, tint));
  if (!blend) return s;
  const AlphaLanes w = WeightsOf(s);
  return _mm_add_epi16(Div255x8(_mm_mullo_epi16(s, w.by)), Div255x8(_mm_mullo_epi16(d, w.k)));
}
#endif

// A row of `n` pixels through Pixel, four at a time where the processor allows.
void Row(const std::uint32_t* in, std::uint32_t* out, int n, SDL_Color tint, bool blend) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i t = _mm_set_epi16(short(tint.a), short(tint.r), short(tint.g), short(tint.b), short(tint.a),
                                  short(tint.r), short(tint.g), short(tint.b));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i lo = PixelsX2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), t, blend);
    const __m128i hi = PixelsX2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), t, blend);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = Pixel(in[i], out[i], tint, blend);
}

// One pixel as SDL's plain blend works it out: each channel's two products rounded down by a shift
// (the alpha channel's own at 255), a clear pixel leaving `d`, a solid one giving itself.
inline std::uint32_t PlainPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t k = 255 - a;
  std::uint32_t out = (((s >> 24) * 255) >> 8) + (((d >> 24) * k) >> 8);
  for (int shift = 16; shift >= 0; shift -= 8)
    out = out << 8 | (((((s >> shift) & 255) * a) >> 8) + ((((d >> shift) & 255) * k) >> 8));
  return out;
}

#if defined(__SSE2__)
// PlainPixel's blend on two pixels widened to 16 bits a channel.
inline __m128i PlainX2(__m128i s, __m128i d) {
  const AlphaLanes w = WeightsOf(s);
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, w.by), 8), _mm_srli_epi16(_mm_mullo_epi16(d, w.k), 8));
}
#endif

void PlainRow(const std::uint32_t* in, std::uint32_t* out, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i a = _mm_and_si128(s, alphaMask);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), solid = _mm_cmpeq_epi32(a, alphaMask);
    const int clearBits = _mm_movemask_epi8(clear), solidBits = _mm_movemask_epi8(solid);
    if (clearBits == 0xffff) continue;
    if (solidBits == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i blended = _mm_packus_epi16(PlainX2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                             PlainX2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i keep = _mm_or_si128(clear, solid);
    const __m128i chosen = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(solid, s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_andnot_si128(keep, blended), chosen));
  }
#endif
  for (; i < n; ++i) out[i] = PlainPixel(in[i], out[i]);
}

// `row(in, out)` on each row of the part `src` of `from` and its place at x, y in `to`.
template <typename RowFn>
void EachRow(const SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, int x, int y, RowFn row) {
  for (int r = 0; r < src.h; ++r) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                                            (src.y + r) * from->pitch) + src.x;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) + (y + r) * to->pitch) + x;
    row(in, out);
  }
}

void Blend(const SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to, int x, int y, bool blend, SDL_Color tint) {
  EachRow(from, src, to, x, y, [&](const std::uint32_t* in, std::uint32_t* out) { Row(in, out, src.w, tint, blend); });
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
  Blend(from, src, to, x, y, blend, tint);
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
  Blend(tinted, src, to, x, y, true, {255, 255, 255, 255});
  return true;
}

bool TintedBlit::DrawPlain(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* to, const SDL_Rect& at, bool blend) {
  if (!Usable(from) || !Usable(to) || SDL_HasSurfaceRLE(from)) return false;
  SDL_Rect src;
  int x, y;
  if (!Clip(from, part, to, at, src, x, y)) return true;
  EachRow(from, src, to, x, y, [&](const std::uint32_t* in, std::uint32_t* out) {
    if (blend)
      PlainRow(in, out, src.w);
    else
      std::memcpy(out, in, std::size_t(src.w) * 4);
  });
  return true;
}

}  // namespace host::sdl
