#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;

namespace host::sdl {

// One colour blended over a rectangle, filled straight into a surface with the pixels SDL's software
// renderer gives it: a stretched picture of one colour, or untextured one-colour triangles that make
// a rectangle. Every channel of a blended pixel depends on that channel alone, so SDL draws the
// colour once over a ramp of all 256 values and the fill looks each channel up. A fill cut by a clip
// then puts the same pixels under the cut as one drawn whole.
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

  // Two triangles of one colour, untextured, corners lower left, upper left, upper right, lower right
  // (y down) and indices {0, 1, 2, 0, 2, 3}: the pixels SDL_RenderGeometry covers (corners truncated
  // towards zero) and the colour as `argb`. False for anything else, which stays SDL's to draw.
  static bool Rectangle(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                        SDL_Rect& covered, std::uint32_t& argb);
  // `argb` blended as SDL_RenderGeometry blends it over `rect`, within `clip` when given.
  bool FillGeometry(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect* clip, std::uint32_t argb);

 private:
  struct Tables {
    std::array<std::array<std::uint32_t, 256>, 4> channel;  // already shifted into place
    bool constant = false;                                  // covers whatever is beneath
    // When every entry is `base` plus the channel times `keep` / 256 (SDL's blend, as it proved on the
    // ramp), the fill works that out for all four channels at once instead.
    bool scaled = false;
    std::uint32_t base = 0, keep = 0;
  };
  static void Settle(Tables& t);
  using TableMap = std::unordered_map<std::uint64_t, Tables>;
  bool Ramp();
  // The tables for `key`, made by `draw` putting the colour over the ramp when not kept yet.
  const Tables* Find(TableMap& kept, std::uint64_t key, const std::function<bool()>& draw);
  const Tables* Find(std::uint32_t argb, std::uint32_t mod);
  bool Apply(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect* clip, const Tables& t);
  static bool Fits(SDL_Surface* target);

  SDL_Surface* ramp_ = nullptr;
  SDL_Renderer* rampRenderer_ = nullptr;
  SDL_Texture* colour_ = nullptr;
  TableMap tables_;
  TableMap shapes_;
};

}  // namespace host::sdl
