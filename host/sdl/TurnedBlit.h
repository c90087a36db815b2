#pragma once
// A picture drawn turned by any angle (and scaled, and flipped) straight onto an ARGB surface. Each
// output pixel is worked out from its own place alone, so a clip cuts the draw without changing a
// pixel: a turned sprite may then be drawn in a partial frame's boxes rather than held whole.

#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;

namespace host::sdl {

class TurnedBlit {
 public:
  // The fw x fh picture at `rgba` (R, G, B, A bytes, rows `stride` bytes apart) stretched to `dst`,
  // flipped (SDL_RendererFlip bits) and turned by `angle` degrees clockwise about the middle of
  // `dst`, as SDL_RenderCopyExF places it; sampled smoothly, tinted and blended (or added, as
  // SDL's additive blend does) over `target` inside `clip` (or the whole target). False, drawing
  // nothing, for a target that is not ARGB.
  static bool Draw(const std::uint8_t* rgba, int stride, int fw, int fh, const SDL_FRect& dst, double angle, int flip,
                   SDL_Color tint, SDL_Surface* target, const SDL_Rect* clip, bool additive = false);
};

}  // namespace host::sdl
