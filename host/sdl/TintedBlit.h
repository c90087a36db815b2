#pragma once
// An unscaled copy of an ARGB picture tinted by a colour and an alpha, into an ARGB surface, with the
// pixels SDL's own blit gives it. SDL works each tinted pixel out with divisions by 255 (several
// times slower than its plain blits); the same results come from exact shifts here.

struct SDL_Surface;
struct SDL_Rect;
struct SDL_Color;

namespace host::sdl {

class TintedBlit {
 public:
  // What SDL_BlitSurface(from, part, to, at) draws with `tint` as the colour and alpha mod, blended
  // or (blend false) copied, inside `to`'s clip rectangle. False, drawing nothing, for an untinted
  // copy (SDL's plain blits round differently: leave those to SDL) or surfaces that are not ARGB.
  static bool Draw(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* to, const SDL_Rect& at, SDL_Color tint,
                   bool blend);
  // A picture drawn again and again with one tint (a tinted bar) is tinted once: a new ARGB picture
  // of `from` as SDL's blit tints each pixel before blending it, null when it cannot be made.
  static SDL_Surface* Tint(SDL_Surface* from, SDL_Color tint);
  // Draw of the picture Tint made, with the same pixels as Draw of `from` with that tint.
  static bool DrawTinted(SDL_Surface* tinted, const SDL_Rect* part, SDL_Surface* to, const SDL_Rect& at, bool blend);
  // What SDL_BlitSurface(from, part, to, at) draws untinted, blended (SDL's plain blend, which rounds
  // each product down by a shift) or copied, inside `to`'s clip rectangle. False, drawing nothing,
  // for surfaces that are not ARGB or a run-length picture.
  static bool DrawPlain(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* to, const SDL_Rect& at, bool blend);
};

}  // namespace host::sdl
