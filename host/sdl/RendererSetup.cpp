#include "host/sdl/RendererImpl.h"

#include "host/core/Log.h"
#include "host/view/Camera.h"
#include "host/view/Screen.h"

namespace host::sdl {

using namespace render;

Renderer::Impl::~Impl() {
  for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
  DropSlices();
  DropLayer();
  DropRuns();
  DropStretched();
  if (atlas) SDL_DestroyTexture(atlas);
  if (background) SDL_DestroyTexture(background);
  if (backgroundSurface) SDL_FreeSurface(backgroundSurface);
  if (ownsRenderer && sdl) SDL_DestroyRenderer(sdl);
  if (surface) SDL_FreeSurface(surface);
}

float Renderer::Impl::BoardScaleFor(int outputHeight) {
  const float cell = static_cast<float>(outputHeight) / (2.f * Camera::kDefaultPlayFieldSize) * 0.72f;
  return Mathf::Clamp(cell / 128.f, 0.25f, 1.f);
}

void Renderer::Impl::DropLayer() {
  if (layer) SDL_DestroyTexture(layer);
  layer = nullptr;
  if (layerSurface) SDL_FreeSurface(layerSurface);
  layerSurface = nullptr;
  layerValid = false;
  kept.clear();
  keptClips.clear();
  keptPlace.clear();
  lastFrame.Clear();
  outputIsLayer = false;
  lastValid = false;
}

void Renderer::Impl::DropSlices() {
  for (auto& [key, c] : slices)
    if (c.texture) SDL_DestroyTexture(c.texture);
  slices.clear();
  slicePixels = 0;
}

void Renderer::Impl::DropRuns() {
  for (auto& [frame, run] : runs)
    if (run) SDL_FreeSurface(run);
  runs.clear();
}

void Renderer::Impl::DropStretched() {
  for (auto& [key, picture] : stretched)
    if (picture) SDL_FreeSurface(picture);
  stretched.clear();
  stretchedPixels = 0;
  turned.Clear();
}

bool Renderer::Impl::MakeAtlas() {
  DropSlices();
  DropLayer();  // its frames are repainted and may move in the atlas
  DropRuns();
  DropStretched();
  if (atlas) SDL_DestroyTexture(atlas);
  // ARGB, the software renderer's own format: blending then takes its fast path.
  atlas =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, book.atlasWidth(), book.atlasHeight());
  if (!atlas) {
    Log::Error(std::string("Renderer: cannot make the sprite atlas: ") + SDL_GetError());
    return false;
  }
  SDL_UpdateTexture(atlas, nullptr, ToArgb(book.atlas()).data(), book.atlasWidth() * 4);
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(atlas, SDL_ScaleModeLinear);
  return true;
}

bool Renderer::Impl::Init() {
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  // A GPU draws the whole board in no time; the software renderer is spared redrawing what did
  // not change.
  SDL_RendererInfo info{};
  keepLayer = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
              (info.flags & SDL_RENDERER_TARGETTEXTURE);
  if (!fonts.Open()) return false;
  SDL_GetRendererOutputSize(sdl, &width, &height);
  book.Build(BoardScaleFor(height));
  effects.Reset();
  if (!MakeAtlas()) return false;
  UpdateSize();
  return true;
}

void Renderer::Impl::UpdateSize() {
  havePrint = false;
  if (window) {
    // A window drawn in software gets a frame of its new size (on failure it keeps the old one).
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (w > 0 && h > 0 && (w != surface->w || h != surface->h || !OnWindowSurface())) MakeOutput(w, h);
    showAll = true;
  }
  SDL_GetRendererOutputSize(sdl, &width, &height);
  Screen::SetSize(width, height);
  if (background) SDL_DestroyTexture(background);
  background = nullptr;
  if (backgroundSurface) SDL_FreeSurface(backgroundSurface);
  backgroundSurface = nullptr;
  DropLayer();
  // Repaint the book only for a clear change of size: painting takes a good part of a second.
  const float scale = BoardScaleFor(height);
  if (atlas && std::fabs(scale - book.boardScale()) > 0.15f * book.boardScale()) {
    book.Build(scale);
    effects.Reset();
    MakeAtlas();
  }
}

std::uint32_t Renderer::Impl::TableRow(int y) const {
  const Color top = Hex(0x1b1f3b), bottom = Hex(0x2d2a5a);
  const SDL_Color c = host::sdl::ToSdl(Color::Lerp(top, bottom, height > 1 ? float(y) / float(height - 1) : 0.f));
  return 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

void Renderer::Impl::Background() {
  if (probing) {
    Mix(std::uint64_t(0xb6));
    return;
  }
  if (target) {
    if (!backgroundSurface) {
      backgroundSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!backgroundSurface) return;
      SDL_SetSurfaceBlendMode(backgroundSurface, SDL_BLENDMODE_NONE);
      for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(backgroundSurface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * backgroundSurface->pitch),
                    width, TableRow(y));
    }
    SDL_RenderFlush(sdl);
    SDL_SetClipRect(target, nullptr);
    SDL_BlitSurface(backgroundSurface, nullptr, target, nullptr);
    return;
  }
  if (!background) {
    // In the surfaces' own format, so the copy needs no conversion.
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) std::fill_n(&rows[static_cast<std::size_t>(y) * width], width, TableRow(y));
    background = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (background) {
      SDL_UpdateTexture(background, nullptr, rows.data(), width * 4);
      SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    }
  }
  if (background)
    SDL_RenderCopy(sdl, background, nullptr, nullptr);
  else {
    SDL_SetRenderDrawColor(sdl, 0x1b, 0x1f, 0x3b, 255);
    SDL_RenderClear(sdl);
  }
}

int Renderer::Impl::LayerRank(const std::string& name) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace host::sdl
