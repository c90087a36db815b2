#pragma once
// SdlMouse: the left mouse button's events as SDL's queue carries them, for tests that push them.

#include <SDL.h>

namespace sdltest {

inline SDL_Event Button(Uint32 type, SDL_Point at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = at.x;
  e.button.y = at.y;
  return e;
}

// A move with the left button held (a drag).
inline SDL_Event Motion(SDL_Point at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = at.x;
  e.motion.y = at.y;
  e.motion.state = SDL_BUTTON_LMASK;
  return e;
}

}  // namespace sdltest
