#pragma once
// SdlCopyCheck: SDL's software renderer drawing into one surface and a blit of ours into another,
// both over the same random pixels, for tests that hold our blits to SDL's own copies pixel for pixel.

#include <SDL.h>

#include <cstdint>
#include <random>

namespace sdltest {

class CopyCheck {
 public:
  explicit CopyCheck(int size) : size_(size) {
    sdl_ = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    ours_ = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (sdl_) renderer_ = SDL_CreateSoftwareRenderer(sdl_);
  }
  ~CopyCheck() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (sdl_) SDL_FreeSurface(sdl_);
    if (ours_) SDL_FreeSurface(ours_);
  }
  CopyCheck(const CopyCheck&) = delete;
  CopyCheck& operator=(const CopyCheck&) = delete;

  bool ok() const { return renderer_ && ours_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* ours() const { return ours_; }

  // Both surfaces get the same random pixels; the renderer's clip is `clip` (none when null).
  void Start(const SDL_Rect* clip) {
    auto* a = static_cast<std::uint32_t*>(sdl_->pixels);
    auto* b = static_cast<std::uint32_t*>(ours_->pixels);
    for (int i = 0; i < size_ * size_; ++i) a[i] = b[i] = random_();
    SDL_RenderSetClipRect(renderer_, clip);
  }

  // Pixels that differ once SDL has drawn what it queued.
  int Differing() {
    SDL_RenderFlush(renderer_);
    const auto* a = static_cast<const std::uint32_t*>(sdl_->pixels);
    const auto* b = static_cast<const std::uint32_t*>(ours_->pixels);
    int differ = 0;
    for (int i = 0; i < size_ * size_; ++i) differ += a[i] != b[i];
    return differ;
  }

 private:
  int size_;
  SDL_Surface* sdl_ = nullptr;
  SDL_Surface* ours_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::mt19937 random_{7};
};

}  // namespace sdltest
