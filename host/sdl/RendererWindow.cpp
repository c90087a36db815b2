#include "host/sdl/RendererImpl.h"

#include "host/core/Log.h"

#include <cstring>

namespace host::sdl {

using namespace render;

namespace {
// Past this many rectangles waiting for a Present the whole window is shown instead.
constexpr std::size_t kMostShown = 1024;
}  // namespace

std::unique_ptr<Renderer> Renderer::CreateForWindowSurface(void* sdlWindow) {
  auto impl = std::make_unique<Impl>();
  impl->window = static_cast<SDL_Window*>(sdlWindow);
  int w = 0, h = 0;
  if (impl->window) SDL_GetWindowSizeInPixels(impl->window, &w, &h);
  if (!impl->window || !impl->MakeOutput(w, h) || !impl->Init()) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

namespace {
// Whether a window surface holds pixels the same way as our ARGB frame (its fourth byte unused or
// ours), rows packed as in the kept layer, so the frame can be drawn in place.
bool TakesOurPixels(const SDL_Surface* s, int w, int h) {
  const SDL_PixelFormat& f = *s->format;
  return s->pixels && f.BytesPerPixel == 4 && f.Rmask == 0x00ff0000u && f.Gmask == 0x0000ff00u &&
         f.Bmask == 0x000000ffu && (f.Amask == 0 || f.Amask == 0xff000000u) && !SDL_MUSTLOCK(s) && s->w == w &&
         s->h == h && s->pitch == w * 4;
}
}  // namespace

bool Renderer::Impl::OnWindowSurface() const {
  if (!drawnOn) return true;
  const SDL_Surface* s = SDL_GetWindowSurface(window);
  return s == drawnOn && s->pixels == drawnPixels && s->w == surface->w && s->h == surface->h;
}

bool Renderer::Impl::MakeOutput(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  SDL_Surface* own = window ? SDL_GetWindowSurface(window) : nullptr;
  if (own && !TakesOurPixels(own, w, h)) own = nullptr;
  // Wrapped pixels stay the window's: freeing the wrap leaves them.
  SDL_Surface* out = own ? SDL_CreateRGBSurfaceWithFormatFrom(own->pixels, w, h, 32, own->pitch, SDL_PIXELFORMAT_ARGB8888)
                         : nullptr;
  if (!out) {
    own = nullptr;
    out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  SDL_Renderer* r = out ? SDL_CreateSoftwareRenderer(out) : nullptr;
  if (!r) {
    Log::Error(std::string("Renderer: cannot make the window's frame: ") + SDL_GetError());
    if (out) SDL_FreeSurface(out);
    return false;
  }
  // Textures belong to the renderer that made them.
  for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
  texts.clear();
  ++textGeneration;
  DropSlices();
  DropLayer();
  if (background) SDL_DestroyTexture(background);
  background = nullptr;
  const bool hadAtlas = atlas != nullptr;
  if (atlas) SDL_DestroyTexture(atlas);
  atlas = nullptr;
  if (sdl) SDL_DestroyRenderer(sdl);
  if (surface) SDL_FreeSurface(surface);
  surface = target = out;
  drawnOn = own;
  drawnPixels = own ? own->pixels : nullptr;
  sdl = r;
  ownsRenderer = true;
  // Copied onto the window as it is.
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  clipSet = false;
  showAll = true;
  if (!hadAtlas) return true;
  effects.Reset();
  return MakeAtlas();
}

namespace {
// The frame's pixels onto the window's: row by row when the window takes the same layout of red,
// green and blue in 32 bits (the frame is opaque, so its alpha byte does not matter), else blitted.
void CopyOut(SDL_Surface* from, const SDL_Rect& r, SDL_Surface* to) {
  const SDL_PixelFormat& a = *from->format;
  const SDL_PixelFormat& b = *to->format;
  SDL_Rect box = r;
  if (b.BytesPerPixel != 4 || a.Rmask != b.Rmask || a.Gmask != b.Gmask || a.Bmask != b.Bmask || SDL_MUSTLOCK(to)) {
    SDL_BlitSurface(from, &r, to, &box);
    return;
  }
  const SDL_Rect all{0, 0, std::min(from->w, to->w), std::min(from->h, to->h)};
  if (!SDL_IntersectRect(&r, &all, &box)) return;
  for (int y = box.y; y < box.y + box.h; ++y)
    std::memcpy(static_cast<std::uint8_t*>(to->pixels) + std::ptrdiff_t(y) * to->pitch + box.x * 4,
                static_cast<const std::uint8_t*>(from->pixels) + std::ptrdiff_t(y) * from->pitch + box.x * 4,
                std::size_t(box.w) * 4);
}
}  // namespace

void Renderer::Impl::ShowOnWindow() {
  SDL_Surface* out = SDL_GetWindowSurface(window);
  if (!out) return;
  SDL_RenderFlush(sdl);
  if (drawnOn) {
    if (!OnWindowSurface()) {
      // What was drawn went into a surface SDL has let go since: the next frame is drawn anew.
      UpdateSize();
      return;
    }
    if (showAll || shown.size() > kMostShown)
      SDL_UpdateWindowSurface(window);
    else if (!shown.empty())
      SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
    shownOn = out;
    shown.clear();
    showAll = false;
    return;
  }
  SDL_SetClipRect(surface, nullptr);
  SDL_SetClipRect(out, nullptr);
  // A window surface made anew (resized, say) holds nothing yet.
  if (showAll || out != shownOn || out->w != surface->w || out->h != surface->h || shown.size() > kMostShown) {
    CopyOut(surface, {0, 0, surface->w, surface->h}, out);
    SDL_UpdateWindowSurface(window);
  } else if (!shown.empty()) {
    for (const SDL_Rect& r : shown) CopyOut(surface, r, out);
    SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
  }
  shownOn = out;
  shown.clear();
  showAll = false;
}

}  // namespace host::sdl
