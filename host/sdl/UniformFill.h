#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace host::sdl {

// A stretched picture of one colour, filled straight into a surface with the pixels SDL's software
// renderer gives it. Every channel of a blended pixel depends on that channel alone, so SDL draws
// the colour once over a ramp of all 256 values and the fill looks each channel up. A fill cut by a
// clip then puts the same pixels under the cut as one drawn whole.
class UniformFill {
 public:
  UniformFill() = default;
  UniformFill(const UniformFill&) = delete;
  UniformFill& operator=(const UniformFill&) = delete;
  ~UniformFill();

  // `argb` blended over `rect` (SDL's covered rectangle of the copy), within `clip` when given,
  // tinted by `mod` (r, g, b, a). False when the surface is not one this can fill.
  bool Fill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect* clip, std::uint32_t argb,
            std::uint32_t mod);

 private:
  struct Tables {
    std::array<std::array<std::uint32_t, 256>, 4> channel;  // already shifted into place
    bool constant = false;                                  // covers whatever is beneath
  };
  const Tables* Find(std::uint32_t argb, std::uint32_t mod);

  SDL_Surface* ramp_ = nullptr;
  SDL_Renderer* rampRenderer_ = nullptr;
  SDL_Texture* colour_ = nullptr;
  std::unordered_map<std::uint64_t, Tables> tables_;
};

}  // namespace host::sdl
