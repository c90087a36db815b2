#include "host/sdl/UniformFill.h"

#include <SDL.h>

#include <algorithm>

namespace host::sdl {

namespace {
constexpr std::size_t kMostTables = 256;  // about 1 MB
}

UniformFill::~UniformFill() {
  if (colour_) SDL_DestroyTexture(colour_);
  if (rampRenderer_) SDL_DestroyRenderer(rampRenderer_);
  if (ramp_) SDL_FreeSurface(ramp_);
}

const UniformFill::Tables* UniformFill::Find(std::uint32_t argb, std::uint32_t mod) {
  const std::uint64_t key = std::uint64_t(argb) << 32 | mod;
  if (auto it = tables_.find(key); it != tables_.end()) return &it->second;
  if (!ramp_) {
    ramp_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (ramp_) rampRenderer_ = SDL_CreateSoftwareRenderer(ramp_);
    if (rampRenderer_)
      colour_ = SDL_CreateTexture(rampRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    if (!colour_) return nullptr;
    // As the atlas is drawn: blended, smoothed when stretched.
    SDL_SetTextureBlendMode(colour_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(colour_, SDL_ScaleModeLinear);
  }
  if (!colour_) return nullptr;
  if (tables_.size() >= kMostTables) tables_.clear();
  const std::array<std::uint32_t, 16> texels = [&] {
    std::array<std::uint32_t, 16> t;
    t.fill(argb);
    return t;
  }();
  SDL_UpdateTexture(colour_, nullptr, texels.data(), 16);
  SDL_SetTextureColorMod(colour_, Uint8(mod >> 24), Uint8(mod >> 16), Uint8(mod >> 8));
  SDL_SetTextureAlphaMod(colour_, Uint8(mod));
  auto* px = static_cast<std::uint32_t*>(ramp_->pixels);
  for (std::uint32_t v = 0; v < 256; ++v) px[v] = v * 0x01010101u;
  // Stretched, so it goes through the same scaling and blending as the picture it stands for.
  const SDL_FRect all{0, 0, 256, 1};
  SDL_RenderCopyF(rampRenderer_, colour_, nullptr, &all);
  SDL_RenderFlush(rampRenderer_);
  Tables& t = tables_[key];
  t.constant = true;
  for (std::uint32_t v = 0; v < 256; ++v)
    for (int ch = 0; ch < 4; ++ch) {
      t.channel[std::size_t(ch)][v] = px[v] & (0xffu << (8 * ch));
      t.constant = t.constant && t.channel[std::size_t(ch)][v] == (px[0] & (0xffu << (8 * ch)));
    }
  return &t;
}

bool UniformFill::Fill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect* clip, std::uint32_t argb,
                       std::uint32_t mod) {
  if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(target)) return false;
  SDL_Rect area{0, 0, target->w, target->h}, in;
  if (clip && !SDL_IntersectRect(&area, clip, &area)) return true;
  if (!SDL_IntersectRect(&area, &rect, &in)) return true;
  const Tables* t = Find(argb, mod);
  if (!t) return false;
  const auto& c = t->channel;
  for (int y = in.y; y < in.y + in.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch) + in.x;
    if (t->constant) {
      std::fill(row, row + in.w, c[0][0] | c[1][0] | c[2][0] | c[3][0]);
      continue;
    }
    for (int x = 0; x < in.w; ++x) {
      const std::uint32_t v = row[x];
      row[x] = c[0][v & 255] | c[1][(v >> 8) & 255] | c[2][(v >> 16) & 255] | c[3][v >> 24];
    }
  }
  return true;
}

}  // namespace host::sdl
