#include "host/sdl/UniformFill.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace host::sdl {

namespace {
constexpr std::size_t kMostTables = 256;  // about 1 MB for each kind
// Past this SDL's fixed-point triangle walk is not something we follow.
constexpr float kFarthest = 16384.f;

const int kQuad[6] = {0, 1, 2, 0, 2, 3};

std::uint32_t Argb(SDL_Color c) {
  return std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

SDL_Color Colour(std::uint32_t argb) {
  return {Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

}  // namespace

UniformFill::~UniformFill() {
  if (colour_) SDL_DestroyTexture(colour_);
  if (rampRenderer_) SDL_DestroyRenderer(rampRenderer_);
  if (ramp_) SDL_FreeSurface(ramp_);
}

bool UniformFill::Ramp() {
  if (!ramp_) {
    ramp_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (ramp_) rampRenderer_ = SDL_CreateSoftwareRenderer(ramp_);
    if (rampRenderer_) SDL_SetRenderDrawBlendMode(rampRenderer_, SDL_BLENDMODE_BLEND);
  }
  return rampRenderer_ != nullptr;
}

const UniformFill::Tables* UniformFill::Find(TableMap& kept, std::uint64_t key, const std::function<bool()>& draw) {
  if (auto it = kept.find(key); it != kept.end()) return &it->second;
  if (!Ramp()) return nullptr;
  auto* px = static_cast<std::uint32_t*>(ramp_->pixels);
  for (std::uint32_t v = 0; v < 256; ++v) px[v] = v * 0x01010101u;
  if (!draw()) return nullptr;
  SDL_RenderFlush(rampRenderer_);
  if (kept.size() >= kMostTables) kept.clear();
  Tables& t = kept[key];
  t.constant = true;
  for (std::uint32_t v = 0; v < 256; ++v)
    for (int ch = 0; ch < 4; ++ch) {
      t.channel[std::size_t(ch)][v] = px[v] & (0xffu << (8 * ch));
      t.constant = t.constant && t.channel[std::size_t(ch)][v] == (px[0] & (0xffu << (8 * ch)));
    }
  Settle(t);
  return &t;
}

void UniformFill::Settle(Tables& t) {
  t.scaled = false;
  if (t.constant) return;
  const auto& c = t.channel;
  const std::uint32_t base = c[0][0] | c[1][0] | c[2][0] | c[3][0];
  for (std::uint32_t keep = 0; keep < 256 && !t.scaled; ++keep) {
    bool all = true;
    for (std::uint32_t v = 0; v < 256 && all; ++v)
      for (std::size_t ch = 0; ch < 4 && all; ++ch)
        all = c[ch][v] >> (8 * ch) == ((base >> (8 * ch)) & 255) + ((v * keep) >> 8);
    if (all) t.scaled = true, t.base = base, t.keep = keep;
  }
}

const UniformFill::Tables* UniformFill::Find(std::uint32_t argb, std::uint32_t mod) {
  return Find(tables_, std::uint64_t(argb) << 32 | mod, [&] {
    if (!colour_) {
      colour_ = SDL_CreateTexture(rampRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
      if (!colour_) return false;
      // As the atlas is drawn: blended, smoothed when stretched.
      SDL_SetTextureBlendMode(colour_, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(colour_, SDL_ScaleModeLinear);
    }
    std::array<std::uint32_t, 16> texels;
    texels.fill(argb);
    SDL_UpdateTexture(colour_, nullptr, texels.data(), 16);
    SDL_SetTextureColorMod(colour_, Uint8(mod >> 24), Uint8(mod >> 16), Uint8(mod >> 8));
    SDL_SetTextureAlphaMod(colour_, Uint8(mod));
    // Stretched, so it goes through the same scaling and blending as the picture it stands for.
    const SDL_FRect all{0, 0, 256, 1};
    return SDL_RenderCopyF(rampRenderer_, colour_, nullptr, &all) == 0;
  });
}

bool UniformFill::Fits(SDL_Surface* target) {
  return target && target->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target);
}

bool UniformFill::Apply(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect* clip, const Tables& t) {
  SDL_Rect area{0, 0, target->w, target->h}, in;
  if (clip && !SDL_IntersectRect(&area, clip, &area)) return true;
  if (!SDL_IntersectRect(&area, &rect, &in)) return true;
  const auto& c = t.channel;
  for (int y = in.y; y < in.y + in.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch) + in.x;
    if (t.constant) {
      std::fill(row, row + in.w, c[0][0] | c[1][0] | c[2][0] | c[3][0]);
      continue;
    }
    if (t.scaled) {
      // Two channels to a word, each product within its 16 bits; no sum passes 255 (the tables say so).
      const std::uint32_t base = t.base, keep = t.keep;
      for (int x = 0; x < in.w; ++x) {
        const std::uint32_t v = row[x];
        row[x] = base + ((((v & 0x00ff00ffu) * keep) >> 8) & 0x00ff00ffu) + (((v >> 8) & 0x00ff00ffu) * keep & 0xff00ff00u);
      }
      continue;
    }
    for (int x = 0; x < in.w; ++x) {
      const std::uint32_t v = row[x];
      row[x] = c[0][v & 255] | c[1][(v >> 8) & 255] | c[2][(v >> 16) & 255] | c[3][v >> 24];
    }
  }
  return true;
}

bool UniformFill::Fill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect* clip, std::uint32_t argb,
                       std::uint32_t mod) {
  if (!Fits(target)) return false;
  const Tables* t = Find(argb, mod);
  return t && Apply(target, rect, clip, *t);
}

bool UniformFill::Rectangle(const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount,
                            SDL_Rect& covered, std::uint32_t& argb) {
  if (vertexCount != 4 || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) return false;
  const float x0 = v[0].position.x, y1 = v[0].position.y, y0 = v[1].position.y, x1 = v[2].position.x;
  if (v[1].position.x != x0 || v[2].position.y != y0 || v[3].position.x != x1 || v[3].position.y != y1) return false;
  // Also false for NaN.
  if (!(x0 < x1 && y0 < y1 && x0 > -kFarthest && y0 > -kFarthest && x1 < kFarthest && y1 < kFarthest)) return false;
  for (int i = 1; i < 4; ++i)
    if (Argb(v[i].color) != Argb(v[0].color)) return false;
  // SDL takes the corners to whole pixels towards zero; a rectangle under a pixel wide draws nothing.
  covered = {int(x0), int(y0), int(x1) - int(x0), int(y1) - int(y0)};
  argb = Argb(v[0].color);
  return true;
}

bool UniformFill::FillGeometry(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect* clip, std::uint32_t argb) {
  if (!Fits(target)) return false;
  if (rect.w <= 0 || rect.h <= 0) return true;
  const Tables* t = Find(shapes_, argb, [&] {
    const SDL_Color c = Colour(argb);
    const SDL_Vertex all[4] = {{{0, 1}, c, {0, 0}}, {{0, 0}, c, {0, 0}}, {{256, 0}, c, {0, 0}}, {{256, 1}, c, {0, 0}}};
    return SDL_RenderGeometry(rampRenderer_, nullptr, all, 4, kQuad, 6) == 0;
  });
  return t && Apply(target, rect, clip, *t);
}

}  // namespace host::sdl
