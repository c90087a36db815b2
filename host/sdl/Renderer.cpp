#include "host/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/SceneGraph.h"
#include "host/sdl/BmpWriter.h"
#include "host/sdl/EffectDraw.h"
#include "host/sdl/FontBook.h"
#include "host/sdl/FrontPass.h"
#include "host/sdl/JpegWriter.h"
#include "host/sdl/SpriteArt.h"
#include "host/sdl/SpriteBook.h"
#include "host/view/Camera.h"
#include "host/view/LightningBolt.h"
#include "host/view/LineRenderer.h"
#include "host/view/MeshFilter.h"
#include "host/view/ParticleSystem.h"
#include "host/view/Screen.h"
#include "host/view/ScreenCapture.h"
#include "host/view/SpriteMask.h"
#include "host/view/SpriteRenderer.h"
#include "host/view/TextMesh.h"

namespace host::sdl {
namespace {

constexpr std::size_t kTextCacheLimit = 512;
constexpr float kDefaultBoltWidth = 0.06f;
constexpr std::size_t kSliceCacheLimit = 96;
constexpr std::size_t kSliceCachePixels = 12u << 20;  // 48 MB of stretched slices at most
constexpr int kSliceCacheAfter = 3;  // requests of one size before it is kept (tweened sizes never are)
constexpr int kSettledFrames = 8;    // frames a sprite stays the same before it joins the kept layer
constexpr int kRedrawAfter = 30;     // frames between redraws of the layer for sprites waiting to join

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Screen rectangles in SDL's top-left pixels, for mask cut-outs.
struct Box {
  float x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Touches(const Box& o) const { return !empty() && !o.empty() && Overlaps(o); }
};

// The parts of `boxes` outside `cut`.
std::vector<Box> Cut(const std::vector<Box>& boxes, const Box& cut) {
  std::vector<Box> out;
  for (const Box& b : boxes) {
    if (!b.Overlaps(cut)) {
      out.push_back(b);
      continue;
    }
    const Box parts[4] = {{b.x0, b.y0, b.x1, cut.y0},
                          {b.x0, cut.y1, b.x1, b.y1},
                          {b.x0, std::max(b.y0, cut.y0), cut.x0, std::min(b.y1, cut.y1)},
                          {cut.x1, std::max(b.y0, cut.y0), b.x1, std::min(b.y1, cut.y1)}};
    for (const Box& p : parts)
      if (!p.empty()) out.push_back(p);
  }
  return out;
}

// A small deterministic generator for bolts and particles, apart from the game's random source.
std::uint32_t Hash(std::uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ULL;
  v ^= v >> 33;
  return static_cast<std::uint32_t>(v);
}
float Unit(std::uint64_t v) { return static_cast<float>(Hash(v) & 0xffffff) / static_cast<float>(0x1000000); }

std::vector<std::uint32_t> ToArgb(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint32_t> out(rgba.size() / 4);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = (std::uint32_t(rgba[i * 4 + 3]) << 24) | (std::uint32_t(rgba[i * 4]) << 16) |
             (std::uint32_t(rgba[i * 4 + 1]) << 8) | rgba[i * 4 + 2];
  return out;
}

struct Item {
  enum class Kind { Sprite, Mesh, Line, Bolt, Particles, Text } kind;
  Component* component;
  int layer;
  int order;
  float z;
  std::size_t sequence;
};

struct Mask {
  Box box;
  bool custom;
  int back, front;
};

// What one sprite of the sorted list draws, worked out before drawing. Two equal ones put the same
// pixels on the same background, which is what lets the settled layer be kept between frames.
struct SpriteDraw {
  const SpriteFrame* frame = nullptr;  // null: draws nothing
  Rect rect;
  SpriteStyle style;
  float borderScale = 1;
  std::uint32_t clipBegin = 0, clipCount = 0;  // a masked sprite's visible parts, in the frame's clip list
  bool masked = false;
  bool keepable = false;                 // only sprites without a name label; lines, meshes, bolts and particles never
  bool labelled = false;                 // the placeholder, with the missing name written over it
  Box bounds{-1e9f, -1e9f, 1e9f, 1e9f};  // whole pixels it may touch (SDL's top-left pixels)
  bool inLayer = false;                  // already in the kept layer this frame
  bool boxes = false;                    // a mesh: it touches only its clip list's boxes
};

bool SameStyle(const SpriteStyle& a, const SpriteStyle& b) {
  return a.color == b.color && a.flipX == b.flipX && a.flipY == b.flipY && a.rotation == b.rotation &&
         a.borderScale == b.borderScale && a.blend == b.blend;
}

bool SameBox(const Box& a, const Box& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

bool SameDraw(const SpriteDraw& a, const std::vector<Box>& aClips, const SpriteDraw& b,
              const std::vector<Box>& bClips) {
  if (!a.keepable || !b.keepable || a.frame != b.frame || a.masked != b.masked || a.clipCount != b.clipCount)
    return false;
  if (a.rect.x != b.rect.x || a.rect.y != b.rect.y || a.rect.width != b.rect.width || a.rect.height != b.rect.height)
    return false;
  if (a.borderScale != b.borderScale || !SameStyle(a.style, b.style)) return false;
  for (std::uint32_t i = 0; i < a.clipCount; ++i)
    if (!SameBox(aClips[a.clipBegin + i], bClips[b.clipBegin + i])) return false;
  return true;
}

}  // namespace

struct Renderer::Impl {
  SDL_Renderer* sdl = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen target, owned
  // Offscreen, sprites and the table are blitted straight into our own surfaces: this one, or the
  // kept layer while it is drawn. Null for a window's renderer.
  SDL_Surface* target = nullptr;
  SDL_Surface* backgroundSurface = nullptr;
  bool ownsRenderer = false;
  SDL_Texture* atlas = nullptr;
  SDL_Texture* background = nullptr;  // the gradient at the output size, copied without blending
  SpriteBook book;
  EffectDraw effects{book};
  std::vector<ParticleQuad> quads;
  std::vector<Rect> meshBoxes;
  FontBook fonts;
  int width = 0, height = 0;
  std::vector<std::pair<std::uint64_t, Drawer>> drawers;
  std::unordered_map<const SpriteFrame*, SDL_Surface*> runs;  // run-length copies of frames, for BlitDirect
  std::uint64_t nextToken = 1;
  std::vector<std::string> layers;

  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  std::unordered_map<std::string, CachedText> texts;

  // Sliced sprites drawn again and again at one size (windows, rows, buttons) are stretched once
  // into their own image and then copied unscaled: the software renderer's scaled blending costs
  // about twice its unscaled one. The opaque middle, when there is one, is copied without blending.
  using SliceKey = std::array<int, 8>;  // atlas x, y, size w, h, borders l, b, r, t in pixels
  struct CachedSlice {
    int requests = 0;
    SDL_Texture* texture = nullptr;
    SDL_Rect opaque{0, 0, 0, 0};
  };
  std::map<SliceKey, CachedSlice> slices;
  std::size_t slicePixels = 0;

  struct BoltShape {
    int trigger = -1;
    std::vector<Vector2> offsets;  // (along, across) in fractions of the bolt's length
    bool used = false;
  };
  std::unordered_map<const void*, BoltShape> bolts;
  std::unordered_set<const void*> reportedMeshes;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  // One frame's sorted list, kept between frames so nothing is allocated per frame.
  std::vector<Item> items;
  std::vector<Mask> masks;
  std::vector<Box> visible;
  struct Frame {
    std::vector<SpriteDraw> draws;  // one per item, in drawing order
    std::vector<Box> clips;
    std::vector<int> ages;  // frames each draw has stayed the same
    void Clear() {
      draws.clear();
      clips.clear();
      ages.clear();
    }
  };
  Frame frame, lastFrame;
  // What the probe collected for each camera, taken by the draw that follows it in the frame.
  struct Collected {
    const Camera* camera = nullptr;
    std::vector<Item> items;
    std::vector<Mask> masks;
    Frame frame;
  };
  std::vector<Collected> collected;
  bool reuse = false;
  std::size_t cameraIndex = 0;

  // The probe (DrawSceneIfChanged): a pass that runs every drawing call without drawing, folding
  // what each would draw into one fingerprint of the frame.
  bool probing = false;
  std::uint64_t print = 0;
  std::uint64_t presentedPrint = 0;
  bool havePrint = false;  // presentedPrint is what the output shows
  std::uint64_t drawnFrames = 0;
  void Mix(std::uint64_t v) {
    print ^= v + 0x9e3779b97f4a7c15ull + (print << 6) + (print >> 2);
    print *= 0x100000001b3ull;
  }
  void Mix(float v) { Mix(std::uint64_t(std::bit_cast<std::uint32_t>(v))); }
  void Mix(const void* p) { Mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
  void Mix(Rect r) {
    for (float v : {r.x, r.y, r.width, r.height}) Mix(v);
  }
  void Mix(Color c) {
    for (float v : {c.r, c.g, c.b, c.a}) Mix(v);
  }
  void Mix(std::string_view text) {
    Mix(std::uint64_t(std::hash<std::string_view>{}(text)));
    Mix(std::uint64_t(text.size()));
  }
  void Mix(const SpriteStyle& st) {
    Mix(st.color);
    Mix(std::uint64_t(st.flipX) | std::uint64_t(st.flipY) << 1);
    Mix(st.rotation);
    Mix(st.borderScale);
  }

  // The settled layer (software renderer only): the background and the first camera's leading
  // sprites that stayed the same for a few frames (the floor, the layers on it, pieces at rest),
  // drawn once into a texture that each frame starts from. It holds exactly `kept`; a frame whose
  // leading sprites differ from them (moved, changed, removed, another in between) draws it anew.
  bool keepLayer = false;
  SDL_Texture* layer = nullptr;         // a window's
  SDL_Surface* layerSurface = nullptr;  // offscreen
  bool layerValid = false;
  std::vector<SpriteDraw> kept;
  std::vector<Box> keptClips;
  int framesSinceRedraw = 0;
  std::vector<Box> outBoxes;
  std::vector<std::size_t> joiningDraws;

  void DropLayer() {
    if (layer) SDL_DestroyTexture(layer);
    layer = nullptr;
    if (layerSurface) SDL_FreeSurface(layerSurface);
    layerSurface = nullptr;
    layerValid = false;
    kept.clear();
    keptClips.clear();
    lastFrame.Clear();
  }

  void DrawPrepared(const SpriteDraw& d, const std::vector<Box>& clips);
  void StartFromLayer();

  ~Impl() {
    for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
    DropSlices();
    DropLayer();
    DropRuns();
    if (atlas) SDL_DestroyTexture(atlas);
    if (background) SDL_DestroyTexture(background);
    if (backgroundSurface) SDL_FreeSurface(backgroundSurface);
    if (ownsRenderer && sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }

  // The board's sprites are painted at the size a cell has on screen, so they blit unscaled.
  static float BoardScaleFor(int outputHeight) {
    const float cell = static_cast<float>(outputHeight) / (2.f * Camera::kDefaultPlayFieldSize) * 0.72f;
    return Mathf::Clamp(cell / 128.f, 0.25f, 1.f);
  }

  void DropSlices() {
    for (auto& [key, c] : slices)
      if (c.texture) SDL_DestroyTexture(c.texture);
    slices.clear();
    slicePixels = 0;
  }

  // The nine pieces stretched bilinearly into a w x h image, each inside its own piece.
  CachedSlice* Slice(const SpriteFrame& f, const SliceKey& key) {
    const int w = key[2], h = key[3];
    if (auto it = slices.find(key); it != slices.end()) {
      if (it->second.texture) return &it->second;
      if (++it->second.requests < kSliceCacheAfter) return nullptr;
    } else {
      if (slices.size() >= kSliceCacheLimit) DropSlices();
      slices[key].requests = 1;
      return nullptr;
    }
    if (slicePixels + std::size_t(w) * std::size_t(h) > kSliceCachePixels) {
      DropSlices();
      return nullptr;
    }
    CachedSlice& c = slices[key];
    const int dxs[4] = {0, key[4], w - key[6], w}, dys[4] = {0, key[7], h - key[5], h};
    const int sxs[4] = {0, f.borderLeft, f.width - f.borderRight, f.width};
    const int sys[4] = {0, f.borderTop, f.height - f.borderBottom, f.height};
    // Per column (and row): the two source texels and the weight of the second.
    struct Tap {
      int a, b;
      float t;
    };
    auto taps = [](const int(&d)[4], const int(&src)[4], int n) {
      std::vector<Tap> out(static_cast<std::size_t>(n));
      for (int k = 0; k < 3; ++k) {
        const int len = d[k + 1] - d[k], slen = src[k + 1] - src[k];
        for (int i = 0; i < len; ++i) {
          if (slen <= 0) {
            out[std::size_t(d[k] + i)] = {std::max(src[k] - 1, 0), std::max(src[k] - 1, 0), 0};
            continue;
          }
          const float u = std::clamp((float(i) + 0.5f) * float(slen) / float(len) - 0.5f, 0.f, float(slen - 1));
          const int a = int(u);
          out[std::size_t(d[k] + i)] = {src[k] + a, src[k] + std::min(a + 1, slen - 1), u - float(a)};
        }
      }
      return out;
    };
    const std::vector<Tap> cols = taps(dxs, sxs, w), rows = taps(dys, sys, h);
    const std::vector<std::uint8_t>& atlasPixels = book.atlas();
    const int stride = book.atlasWidth() * 4;
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
    bool opaqueMiddle = dxs[2] > dxs[1] && dys[2] > dys[1];
    for (int y = 0; y < h; ++y) {
      const Tap ty = rows[std::size_t(y)];
      const std::uint8_t* r0 = &atlasPixels[std::size_t((f.y + ty.a) * stride)];
      const std::uint8_t* r1 = &atlasPixels[std::size_t((f.y + ty.b) * stride)];
      for (int x = 0; x < w; ++x) {
        const Tap tx = cols[std::size_t(x)];
        const std::size_t a = std::size_t((f.x + tx.a) * 4), b = std::size_t((f.x + tx.b) * 4);
        std::uint32_t px = 0;
        for (int ch = 0; ch < 4; ++ch) {
          const float top = float(r0[a + ch]) + (float(r0[b + ch]) - float(r0[a + ch])) * tx.t;
          const float bottom = float(r1[a + ch]) + (float(r1[b + ch]) - float(r1[a + ch])) * tx.t;
          const std::uint32_t v = std::uint32_t(std::lround(top + (bottom - top) * ty.t));
          px |= ch == 3 ? v << 24 : v << (16 - 8 * ch);
        }
        argb[std::size_t(y) * w + x] = px;
        if ((px >> 24) != 255 && x >= dxs[1] && x < dxs[2] && y >= dys[1] && y < dys[2]) opaqueMiddle = false;
      }
    }
    c.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!c.texture) return nullptr;
    SDL_UpdateTexture(c.texture, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    slicePixels += std::size_t(w) * std::size_t(h);
    if (opaqueMiddle) c.opaque = {dxs[1], dys[1], dxs[2] - dxs[1], dys[2] - dys[1]};
    return &c;
  }

  // Copies a cached slice at a whole-pixel place: the opaque middle unblended, the rest blended.
  void CopySlice(CachedSlice& c, int x, int y, int w, int h, SDL_Color colour) {
    SDL_SetTextureColorMod(c.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(c.texture, colour.a);
    const SDL_Rect& o = c.opaque;
    if (colour.a < 255 || o.w <= 0 || o.h <= 0) {
      const SDL_Rect dst{x, y, w, h};
      SDL_RenderCopy(sdl, c.texture, nullptr, &dst);
      return;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect middle{x + o.x, y + o.y, o.w, o.h};
    SDL_RenderCopy(sdl, c.texture, &o, &middle);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect bands[4] = {
        {0, 0, w, o.y}, {0, o.y + o.h, w, h - o.y - o.h}, {0, o.y, o.x, o.h}, {o.x + o.w, o.y, w - o.x - o.w, o.h}};
    for (const SDL_Rect& b : bands) {
      if (b.w <= 0 || b.h <= 0) continue;
      const SDL_Rect dst{x + b.x, y + b.y, b.w, b.h};
      SDL_RenderCopy(sdl, c.texture, &b, &dst);
    }
  }

  bool MakeAtlas() {
    DropSlices();
    DropLayer();  // its frames are repainted and may move in the atlas
    DropRuns();
    if (atlas) SDL_DestroyTexture(atlas);
    // ARGB, the software renderer's own format: blending then takes its fast path.
    atlas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, book.atlasWidth(),
                              book.atlasHeight());
    if (!atlas) {
      Log::Error(std::string("Renderer: cannot make the sprite atlas: ") + SDL_GetError());
      return false;
    }
    SDL_UpdateTexture(atlas, nullptr, ToArgb(book.atlas()).data(), book.atlasWidth() * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas, SDL_ScaleModeLinear);
    return true;
  }

  bool Init() {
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

  void UpdateSize() {
    havePrint = false;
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

  // One row of the table, as ARGB.
  std::uint32_t TableRow(int y) const {
    const Color top = Hex(0x1b1f3b), bottom = Hex(0x2d2a5a);
    const SDL_Color c = host::sdl::ToSdl(Color::Lerp(top, bottom, height > 1 ? float(y) / float(height - 1) : 0.f));
    return 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
  }

  // Dusk-blue table: a vertical gradient, painted once per output size (drawing it as
  // geometry every frame costs the software renderer most of a frame).
  void Background() {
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

  int LayerRank(const std::string& name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (layers[i] == name) return static_cast<int>(i) + 1;
    return 0;
  }

  // Lower-left pixel rectangle to SDL's top-left one.
  SDL_FRect ToSdl(Rect r) const { return {r.x, static_cast<float>(height) - r.y - r.height, r.width, r.height}; }

  // Within a pixel or so of the frame's own size: drawn at that size on whole pixels, which is
  // both sharper and the software renderer's fast unscaled path.
  static Rect Snap(const SpriteFrame& f, Rect rect) {
    if (f.sliced() || std::fabs(rect.width - float(f.width)) >= 1.5f ||
        std::fabs(rect.height - float(f.height)) >= 1.5f)
      return rect;
    return {std::round(rect.x + (rect.width - float(f.width)) * 0.5f),
            std::round(rect.y + (rect.height - float(f.height)) * 0.5f), float(f.width), float(f.height)};
  }

  // Drawing into our own surfaces (offscreen), an untinted frame at its
  // own size is blitted straight from a run-length copy of it: SDL skips its clear runs, copies
  // its solid ones and blends only the pixels in between, where the renderer's copy blends every
  // pixel. False when that cannot be done here.
  bool BlitDirect(const SpriteFrame& f, int x, int y) {
    if (!target || f.coverWidth <= 0) return false;
    SDL_Surface*& run = runs[&f];
    if (!run) {
      run = SDL_CreateRGBSurfaceWithFormat(0, f.coverWidth, f.coverHeight, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!run) return false;
      const std::vector<std::uint8_t>& px = book.atlas();
      for (int row = 0; row < f.coverHeight; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(run->pixels) + row * run->pitch);
        const std::uint8_t* in =
            &px[(static_cast<std::size_t>(f.y + f.coverY + row) * book.atlasWidth() + f.x + f.coverX) * 4];
        for (int col = 0; col < f.coverWidth; ++col, in += 4)
          out[col] = (std::uint32_t(in[3]) << 24) | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
      }
      SDL_SetSurfaceBlendMode(run, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceRLE(run, 1);
    }
    SDL_RenderFlush(sdl);
    SDL_Rect clip;
    SDL_RenderGetClipRect(sdl, &clip);
    SDL_SetClipRect(target, SDL_RenderIsClipEnabled(sdl) ? &clip : nullptr);
    SDL_Rect dst{x + f.coverX, y + f.coverY, f.coverWidth, f.coverHeight};
    const bool drawn = SDL_BlitSurface(run, nullptr, target, &dst) == 0;
    SDL_SetClipRect(target, nullptr);
    return drawn;
  }

  void DropRuns() {
    for (auto& [frame, run] : runs)
      if (run) SDL_FreeSurface(run);
    runs.clear();
  }

  // A frame at its own size on whole pixels: only its covered box, and at full alpha its solid
  // middle copied row by row instead of blended pixel by pixel.
  void CopyUnscaled(const SpriteFrame& f, int x, int y, SDL_Color colour) {
    const Uint8 alpha = colour.a;
    if (alpha == 255 && colour.r == 255 && colour.g == 255 && colour.b == 255 && BlitDirect(f, x, y)) return;
    auto copy = [&](int fx, int fy, int w, int h) {
      if (w <= 0 || h <= 0) return;
      const SDL_Rect src{f.x + fx, f.y + fy, w, h}, dst{x + fx, y + fy, w, h};
      SDL_RenderCopy(sdl, atlas, &src, &dst);
    };
    const int cx = f.coverX, cy = f.coverY, cw = f.coverWidth, ch = f.coverHeight;
    if (alpha < 255 || f.solidWidth <= 0) {
      copy(cx, cy, cw, ch);
      return;
    }
    const int sx = f.solidX, sy = f.solidY, sw = f.solidWidth, sh = f.solidHeight;
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
    copy(sx, sy, sw, sh);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    copy(cx, cy, cw, sy - cy);
    copy(cx, sy + sh, cw, cy + ch - sy - sh);
    copy(cx, sy, sx - cx, sh);
    copy(sx + sw, sy, cx + cw - sx - sw, sh);
  }

  // A sprite BlitDirect can draw: at its frame's size on whole pixels, unturned, unflipped, untinted.
  static bool Direct(const SpriteFrame& f, Rect rect, const SpriteStyle& style) {
    const SDL_Color c = host::sdl::ToSdl(style.color);
    return !f.sliced() && f.coverWidth > 0 && style.rotation == 0 && !style.flipX && !style.flipY &&
           style.blend == BlendMode::Normal && rect.width == float(f.width) && rect.height == float(f.height) &&
           rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) && c.r == 255 && c.g == 255 && c.b == 255 &&
           c.a == 255;
  }

  void Blit(const SpriteFrame& f, Rect rect, const SpriteStyle& style, float borderScale) {
    if (f.width <= 0 || f.blank || rect.width <= 0 || rect.height <= 0) return;
    if (probing) {
      Mix(&f);
      Mix(rect);
      Mix(style);
      Mix(borderScale);
      return;
    }
    const SDL_Color c = host::sdl::ToSdl(style.color);
    if (c.a == 0) return;
    SDL_SetTextureColorMod(atlas, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(atlas, c.a);
    const int flip = (style.flipX ? SDL_FLIP_HORIZONTAL : 0) | (style.flipY ? SDL_FLIP_VERTICAL : 0);
    rect = Snap(f, rect);
    const SDL_FRect dst = ToSdl(rect);
    if (style.blend == BlendMode::Additive) {
      if (!target || target == surface)
        EffectDraw::Additive(sdl, atlas, f, dst.x, dst.y, dst.w, dst.h, style.color, style.rotation, flip);
      return;
    }
    // Only what can be blitted straight is kept offscreen (the renderer cannot draw into the layer).
    if (target && target != surface) {
      if (Direct(f, rect, style)) BlitDirect(f, int(dst.x), int(dst.y));
      return;
    }
    if (!f.sliced()) {
      const SDL_Rect src{f.x, f.y, f.width, f.height};
      if (style.rotation != 0 || flip != 0) {
        SDL_RenderCopyExF(sdl, atlas, &src, &dst, -style.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
      }
      // The plain copy: the software renderer's turning path first copies the picture aside.
      if (rect.width == float(f.width) && rect.height == float(f.height) && dst.x == std::floor(dst.x) &&
          dst.y == std::floor(dst.y)) {
        CopyUnscaled(f, int(dst.x), int(dst.y), c);
        return;
      }
      SDL_RenderCopyF(sdl, atlas, &src, &dst);
      return;
    }
    // Nine pieces: corners keep their size (scaled by borderScale), edges and centre stretch.
    if (style.rotation == 0 && flip == 0) {
      const int x0 = int(std::lround(dst.x)), y0 = int(std::lround(dst.y));
      const int w = int(std::lround(dst.x + dst.w)) - x0, h = int(std::lround(dst.y + dst.h)) - y0;
      float kx = borderScale, ky = borderScale;
      if ((f.borderLeft + f.borderRight) * kx > float(w)) kx = float(w) / float(f.borderLeft + f.borderRight);
      if ((f.borderTop + f.borderBottom) * ky > float(h)) ky = float(h) / float(f.borderTop + f.borderBottom);
      const SliceKey key{f.x,
                         f.y,
                         w,
                         h,
                         int(std::lround(f.borderLeft * kx)),
                         int(std::lround(f.borderBottom * ky)),
                         int(std::lround(f.borderRight * kx)),
                         int(std::lround(f.borderTop * ky))};
      if (w > 0 && h > 0 && key[4] + key[6] <= w && key[5] + key[7] <= h)
        if (CachedSlice* cached = Slice(f, key)) {
          CopySlice(*cached, x0, y0, w, h, c);
          return;
        }
    }
    const float sx[4] = {0, float(f.borderLeft), float(f.width - f.borderRight), float(f.width)};
    const float sy[4] = {0, float(f.borderTop), float(f.height - f.borderBottom), float(f.height)};
    float bx = borderScale, by = borderScale;
    if ((f.borderLeft + f.borderRight) * bx > dst.w) bx = dst.w / float(f.borderLeft + f.borderRight);
    if ((f.borderTop + f.borderBottom) * by > dst.h) by = dst.h / float(f.borderTop + f.borderBottom);
    float dx[4] = {0, f.borderLeft * bx, dst.w - f.borderRight * bx, dst.w};
    float dy[4] = {0, f.borderTop * by, dst.h - f.borderBottom * by, dst.h};
    // Unturned pieces meet on whole pixels: each piece is rounded on its own when drawn, and
    // fractional edges would leave a seam of background between them.
    if (style.rotation == 0)
      for (int k = 0; k < 4; ++k) {
        dx[k] = std::round(dst.x + dx[k]) - dst.x;
        dy[k] = std::round(dst.y + dy[k]) - dst.y;
      }
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const SDL_Rect src{f.x + int(sx[i]), f.y + int(sy[j]), int(sx[i + 1] - sx[i]), int(sy[j + 1] - sy[j])};
        if (src.w <= 0 || src.h <= 0) continue;
        // A flipped sprite puts each (flipped) piece in the mirrored column or row.
        const float x0 = style.flipX ? dst.w - dx[i + 1] : dx[i];
        const float y0 = style.flipY ? dst.h - dy[j + 1] : dy[j];
        const SDL_FRect piece{dst.x + x0, dst.y + y0, dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        const SDL_FPoint centre{dst.w * 0.5f - x0, dst.h * 0.5f - y0};
        SDL_RenderCopyExF(sdl, atlas, &src, &piece, -style.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
      }
  }

  void Geometry() {
    if (vertices.empty() || indices.empty()) return;
    if (probing) {
      for (const SDL_Vertex& v : vertices) {
        Mix(v.position.x);
        Mix(v.position.y);
        Mix(std::uint64_t(std::bit_cast<std::uint32_t>(v.color)));
      }
      for (int i : indices) Mix(std::uint64_t(i));
      return;
    }
    SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }

  SDL_Vertex Vertex(Vector2 p, Color c) const {
    return {{p.x, static_cast<float>(height) - p.y}, host::sdl::ToSdl(c), {0, 0}};
  }

  // Quads along a polyline (lower-left pixels), width and colour interpolated.
  void Polyline(const std::vector<Vector2>& pts, float w0, float w1, Color c0, Color c1) {
    vertices.clear();
    indices.clear();
    const std::size_t n = pts.size();
    if (n < 2) return;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const Vector2 a = pts[i], b = pts[i + 1];
      const Vector2 d = b - a;
      const float len = d.magnitude();
      if (len < 1e-4f) continue;
      const float ta = float(i) / float(n - 1), tb = float(i + 1) / float(n - 1);
      const Vector2 nrm{-d.y / len, d.x / len};
      const float ha = Mathf::LerpUnclamped(w0, w1, ta) * 0.5f, hb = Mathf::LerpUnclamped(w0, w1, tb) * 0.5f;
      const Color ca = Color::Lerp(c0, c1, ta), cb = Color::Lerp(c0, c1, tb);
      const int base = static_cast<int>(vertices.size());
      vertices.push_back(Vertex(a + nrm * ha, ca));
      vertices.push_back(Vertex(a - nrm * ha, ca));
      vertices.push_back(Vertex(b + nrm * hb, cb));
      vertices.push_back(Vertex(b - nrm * hb, cb));
      for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(base + k);
    }
    Geometry();
  }

  CachedText* Text(std::string_view utf8, const TextStyle& s) {
    std::string key(utf8);
    key += '\x1f' + s.font + '\x1f' + std::to_string(s.size) + '\x1f' + std::to_string(s.outline);
    for (Color c : {s.color, s.outlineColor})
      for (float v : {c.r, c.g, c.b, c.a}) key += '\x1f' + std::to_string(Byte(v));
    if (auto it = texts.find(key); it != texts.end()) return &it->second;
    if (texts.size() >= kTextCacheLimit) {
      for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
      texts.clear();
    }
    const TextImage img = fonts.Render(utf8, s);
    CachedText cached;
    if (img.width > 0 && img.height > 0) {
      cached.texture =
          SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
      if (cached.texture) {
        SDL_UpdateTexture(cached.texture, nullptr, ToArgb(img.rgba).data(), img.width * 4);
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
      }
      cached.width = img.width;
      cached.height = img.height;
    }
    return &texts.emplace(std::move(key), cached).first->second;
  }
};

// Each renderer is the screen capture's source while it lives (the latest one wins).
Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  ScreenCapture::SetSource(
      this,
      [this] {
        return RgbImage{width(), height(), ReadRgb()};
      },
      [](const RgbImage& image, int quality) {
        return JpegWriter::Encode(image.rgb, image.width, image.height, quality);
      });
}
Renderer::~Renderer() { ScreenCapture::ClearSource(this); }

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
  auto impl = std::make_unique<Impl>();
  impl->surface =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl->surface) impl->sdl = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->sdl) {
    Log::Error(std::string("Renderer: cannot make an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  impl->ownsRenderer = true;
  impl->target = impl->surface;
  if (!impl->Init()) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(void* sdlRenderer) {
  auto impl = std::make_unique<Impl>();
  impl->sdl = static_cast<SDL_Renderer*>(sdlRenderer);
  if (!impl->sdl || !impl->Init()) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::OutputResized() { impl_->UpdateSize(); }

int Renderer::width() const { return impl_->width; }
int Renderer::height() const { return impl_->height; }

std::string Renderer::driverName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->sdl, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

SpriteBook& Renderer::spriteBook() { return impl_->book; }
FontBook& Renderer::fontBook() { return impl_->fonts; }

void Renderer::SetSortingLayers(std::vector<std::string> names) { impl_->layers = std::move(names); }

std::uint64_t Renderer::AddDrawer(Drawer drawer) {
  const std::uint64_t token = impl_->nextToken++;
  impl_->drawers.emplace_back(token, std::move(drawer));
  return token;
}

void Renderer::RemoveDrawer(std::uint64_t token) {
  auto& d = impl_->drawers;
  d.erase(std::remove_if(d.begin(), d.end(), [token](const auto& e) { return e.first == token; }), d.end());
}

void Renderer::DrawScene() {
  impl_->havePrint = false;
  DrawAll();
}

bool Renderer::DrawSceneIfChanged() {
  Impl& m = *impl_;
  m.probing = true;
  m.print = std::uint64_t(m.width) << 32 | std::uint32_t(m.height);
  DrawAll();
  m.probing = false;
  if (m.havePrint && m.print == m.presentedPrint) return false;
  const std::uint64_t print = m.print;
  m.reuse = true;
  DrawAll();
  m.reuse = false;
  m.presentedPrint = print;
  m.havePrint = true;
  return true;
}

void Renderer::Invalidate() { impl_->havePrint = false; }

std::uint64_t Renderer::drawnFrames() const { return impl_->drawnFrames; }

void Renderer::DrawAll() {
  Impl& m = *impl_;
  if (Screen::width() != m.width || Screen::height() != m.height) Screen::SetSize(m.width, m.height);
  m.cameraIndex = 0;
  if (!m.probing) {
    SDL_RenderSetClipRect(m.sdl, nullptr);
    ++m.drawnFrames;
  }
  std::vector<Camera*> cameras = Camera::all();
  std::reverse(cameras.begin(), cameras.end());  // lowest depth first
  for (auto& [key, shape] : m.bolts) shape.used = false;
  if (cameras.empty()) m.Background();
  for (std::size_t i = 0; i < cameras.size(); ++i) DrawCamera(*cameras[i], i == 0);
  DrawInFront(*this);
  for (auto it = m.bolts.begin(); it != m.bolts.end();) it = it->second.used ? std::next(it) : m.bolts.erase(it);
}

void Renderer::Impl::DrawPrepared(const SpriteDraw& d, const std::vector<Box>& clips) {
  if (!d.frame) return;
  if (!d.masked) {
    Blit(*d.frame, d.rect, d.style, d.borderScale);
    return;
  }
  for (std::uint32_t i = 0; i < d.clipCount; ++i) {
    const Box& b = clips[d.clipBegin + i];
    const SDL_Rect clip{int(std::floor(b.x0)), int(std::floor(b.y0)), int(std::ceil(b.x1) - std::floor(b.x0)),
                        int(std::ceil(b.y1) - std::floor(b.y0))};
    if (probing) {
      Mix(std::uint64_t(std::uint32_t(clip.x)) << 32 | std::uint32_t(clip.y));
      Mix(std::uint64_t(std::uint32_t(clip.w)) << 32 | std::uint32_t(clip.h));
      Blit(*d.frame, d.rect, d.style, d.borderScale);
      continue;
    }
    SDL_RenderSetClipRect(sdl, &clip);
    Blit(*d.frame, d.rect, d.style, d.borderScale);
  }
  if (!probing) SDL_RenderSetClipRect(sdl, nullptr);
}

// Starts the first camera's frame from the kept layer, or from the background when there is none.
//
// The layer holds the background and some of the camera's sprites, drawn in list order. A frame may
// start from it when its draws contain the kept ones, unchanged and in the same order, and no draw
// left out of it lies before a kept one it overlaps (the kept one would then show beneath it). A
// sprite that stayed the same for a few frames joins the layer when nothing left out before it
// overlaps it, nor any kept one after it; one that is kept out only by those after it waits for
// the next redraw. Draws that are not sprites overlap everything, so what follows them stays out.
void Renderer::Impl::StartFromLayer() {
  Frame& f = frame;
  const std::size_t n = f.draws.size();
  f.ages.assign(n, 0);
  for (std::size_t i = 0; i < n && i < lastFrame.draws.size(); ++i)
    if (SameDraw(f.draws[i], f.clips, lastFrame.draws[i], lastFrame.clips)) f.ages[i] = lastFrame.ages[i] + 1;
  auto settled = [&](std::size_t i) { return f.draws[i].keepable && f.ages[i] >= kSettledFrames; };
  ++framesSinceRedraw;

  // Which draws the layer holds.
  bool valid = layerValid;
  if (valid) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < n && k < kept.size(); ++i)
      if (SameDraw(f.draws[i], f.clips, kept[k], keptClips)) {
        f.draws[i].inLayer = true;
        ++k;
      }
    valid = k == kept.size();
  }
  // Left-out draws seen so far, as boxes (a handful normally: what moves and what it overlaps).
  std::vector<Box>& before = outBoxes;
  before.clear();
  auto overlapsBefore = [&](const Box& b) {
    return std::any_of(before.begin(), before.end(), [&](const Box& o) { return o.Touches(b); });
  };
  auto addBefore = [&](const SpriteDraw& d) {
    if (!d.boxes) {
      before.push_back(d.bounds);
      return;
    }
    before.insert(before.end(), f.clips.begin() + d.clipBegin, f.clips.begin() + d.clipBegin + d.clipCount);
  };
  for (std::size_t i = 0; valid && i < n; ++i) {
    if (f.draws[i].inLayer)
      valid = !overlapsBefore(f.draws[i].bounds);
    else
      addBefore(f.draws[i]);
  }

  bool waiting = false;
  std::vector<std::size_t>& joining = joiningDraws;
  joining.clear();
  if (valid) {
    before.clear();
    for (std::size_t i = 0; i < n; ++i) {
      SpriteDraw& d = f.draws[i];
      if (d.inLayer) continue;
      bool joins = settled(i) && !overlapsBefore(d.bounds);
      if (joins)
        for (std::size_t j = i + 1; joins && j < n; ++j)
          joins = !(f.draws[j].inLayer && f.draws[j].bounds.Touches(d.bounds));
      if (joins) {
        joining.push_back(i);
        continue;
      }
      waiting = waiting || (settled(i) && !overlapsBefore(d.bounds));
      addBefore(d);
    }
  }
  // Drawn anew when stale, or now and then for sprites waiting on those above them.
  const bool redraw = !valid || (waiting && framesSinceRedraw >= kRedrawAfter);
  if (redraw) {
    for (SpriteDraw& d : f.draws) d.inLayer = false;
    joining.clear();
    before.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (settled(i) && !overlapsBefore(f.draws[i].bounds))
        joining.push_back(i);
      else
        addBefore(f.draws[i]);
    }
    layerValid = false;
  }

  if (!joining.empty()) {
    bool ready = false;
    if (surface) {
      if (!layerSurface) {
        layerSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (layerSurface) SDL_SetSurfaceBlendMode(layerSurface, SDL_BLENDMODE_NONE);
      }
      ready = layerSurface != nullptr;
      if (ready) target = layerSurface;
    } else {
      if (!layer) {
        layer = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (layer) SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
      }
      ready = layer && SDL_SetRenderTarget(sdl, layer) == 0;
    }
    if (ready) {
      SDL_RenderSetClipRect(sdl, nullptr);
      if (!layerValid) {
        Background();
        framesSinceRedraw = 0;
      }
      for (std::size_t i : joining) {
        DrawPrepared(f.draws[i], f.clips);
        f.draws[i].inLayer = true;
      }
      if (surface)
        target = surface;
      else
        SDL_SetRenderTarget(sdl, nullptr);
      SDL_RenderSetClipRect(sdl, nullptr);
      layerValid = true;
    } else {
      for (std::size_t i : joining) f.draws[i].inLayer = false;
    }
  }
  if (!layerValid)
    for (SpriteDraw& d : f.draws) d.inLayer = false;

  // What the layer now holds, in list order, for the next frame.
  kept.clear();
  keptClips.clear();
  for (const SpriteDraw& d : f.draws) {
    if (!d.inLayer) continue;
    SpriteDraw k = d;
    if (k.masked) {
      const auto from = f.clips.begin() + d.clipBegin;
      k.clipBegin = static_cast<std::uint32_t>(keptClips.size());
      keptClips.insert(keptClips.end(), from, from + d.clipCount);
    }
    kept.push_back(k);
  }
  if (layerValid && surface) {
    SDL_RenderFlush(sdl);
    SDL_SetClipRect(surface, nullptr);
    SDL_BlitSurface(layerSurface, nullptr, surface, nullptr);
  } else if (layerValid) {
    SDL_RenderCopy(sdl, layer, nullptr, nullptr);
  } else {
    Background();
  }
  std::swap(frame, lastFrame);
}

// The components the camera sees, sorted back to front, and every sprite's draw worked out.
void Renderer::Collect(const Camera& camera, float ppu) {
  Impl& m = *impl_;
  auto screen = [&](Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return Vector2{p.x, p.y};
  };
  std::vector<Item>& items = m.items;
  std::vector<Mask>& masks = m.masks;
  items.clear();
  masks.clear();
  std::size_t sequence = 0;
  SceneGraph::ForEachActiveComponent([&](Component& c) {
    GameObject* go = c.gameObject();
    if (!go || !camera.Sees(*go)) return;
    const float z = go->transform().position().z;
    if (auto* sr = dynamic_cast<SpriteRenderer*>(&c)) {
      items.push_back({Item::Kind::Sprite, sr, m.LayerRank(sr->sortingLayerName()), sr->sortingOrder(), z, sequence++});
    } else if (auto* mf = dynamic_cast<MeshFilter*>(&c)) {
      items.push_back({Item::Kind::Mesh, mf, 0, mf->sortingOrder(), z, sequence++});
    } else if (auto* lr = dynamic_cast<LineRenderer*>(&c)) {
      // A bolt on the same object draws instead of its line.
      if (!go->GetComponent<LightningBolt>())
        items.push_back({Item::Kind::Line, lr, 0, lr->sortingOrder(), z, sequence++});
    } else if (auto* bolt = dynamic_cast<LightningBolt*>(&c)) {
      const LineRenderer* line = go->GetComponent<LineRenderer>();
      items.push_back({Item::Kind::Bolt, bolt, 0, line ? line->sortingOrder() : 0, z, sequence++});
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
      if (ps->isPlaying()) items.push_back({Item::Kind::Particles, ps, 0, ps->sortingOrder(), z, sequence++});
    } else if (auto* text = dynamic_cast<TextMesh*>(&c)) {
      if (!text->text().empty()) items.push_back({Item::Kind::Text, text, 0, text->sortingOrder(), z, sequence++});
    } else if (auto* mask = dynamic_cast<SpriteMask*>(&c)) {
      const SpriteFrame& f = m.book.Find(mask->sprite().empty() ? "mask_square" : mask->sprite());
      const Transform& t = go->transform();
      const Vector3 s = t.lossyScale();
      const float w = std::fabs(f.worldWidth * s.x), h = std::fabs(f.worldHeight * s.y);
      const float x0 = -w * f.pivotX, y0 = -h * f.pivotY, x1 = x0 + w, y1 = y0 + h;
      Box box{1e9f, 1e9f, -1e9f, -1e9f};
      for (Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}}) {
        const Vector3 local{corner.x / (s.x == 0 ? 1 : s.x), corner.y / (s.y == 0 ? 1 : s.y), 0};
        const Vector2 p = screen(t.TransformPoint(local));
        const float y = static_cast<float>(m.height) - p.y;
        box = {std::min(box.x0, p.x), std::min(box.y0, y), std::max(box.x1, p.x), std::max(box.y1, y)};
      }
      masks.push_back({box, mask->isCustomRangeActive(), mask->backSortingOrder(), mask->frontSortingOrder()});
    }
  });
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
  });

  // Every sprite's draw worked out first; the rest are drawn as they come.
  Impl::Frame& f = m.frame;
  f.Clear();
  for (const Item& item : items) {
    SpriteDraw& d = f.draws.emplace_back();
    if (item.kind == Item::Kind::Mesh) {
      // A mesh touches the boxes of its quads only (a thin outline leaves the middle to the layer).
      auto* mf = static_cast<MeshFilter*>(item.component);
      EffectDraw::MeshBoxes(mf->mesh().get(), mf->gameObject()->transform(), camera, m.height, m.meshBoxes);
      d.boxes = true;
      d.clipBegin = static_cast<std::uint32_t>(f.clips.size());
      d.clipCount = static_cast<std::uint32_t>(m.meshBoxes.size());
      for (const Rect& r : m.meshBoxes) f.clips.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
      continue;
    }
    if (item.kind != Item::Kind::Sprite) continue;
    auto* sr = static_cast<SpriteRenderer*>(item.component);
    d.keepable = true;
    d.bounds = {0, 0, 0, 0};
    if (sr->sprite().empty()) continue;
    const Transform& t = sr->gameObject()->transform();
    const SpriteFrame& fr = m.book.Find(sr->sprite());
    const Vector3 s = t.lossyScale();
    const bool sized = sr->drawMode() != SpriteRenderer::DrawMode::Simple;
    const Vector2 size = sized ? sr->size() : Vector2{fr.worldWidth, fr.worldHeight};
    const float w = std::fabs(size.x * s.x) * ppu, h = std::fabs(size.y * s.y) * ppu;
    const Vector2 c = screen(t.position());
    d.frame = &fr;
    d.rect = Impl::Snap(fr, {c.x - w * fr.pivotX, c.y - h * fr.pivotY, w, h});
    d.style = {sr->color(), sr->flipX() != (s.x < 0), sr->flipY() != (s.y < 0), t.eulerAngles().z};
    d.style.blend = sr->blendMode();
    d.borderScale = fr.worldWidth > 0 ? fr.worldWidth / float(fr.width) * ppu * std::fabs(s.x) : 1.f;
    // Masks in range whose rectangle meets the sprite's bounds cut it into visible parts.
    // Unturned, a sprite covers its rectangle; turned, at most the circle through its corners.
    const float mx = d.rect.x + d.rect.width * 0.5f, my = d.rect.y + d.rect.height * 0.5f;
    const float dw = d.rect.width, dh = d.rect.height;
    const float rx = d.style.rotation == 0 ? dw * 0.5f : 0.5f * std::sqrt(dw * dw + dh * dh);
    const float ry = d.style.rotation == 0 ? dh * 0.5f : rx;
    const Box bounds{mx - rx, float(m.height) - my - ry, mx + rx, float(m.height) - my + ry};
    if (!fr.blank && d.style.color.a > 0)
      d.bounds = {std::floor(bounds.x0), std::floor(bounds.y0), std::ceil(bounds.x1), std::ceil(bounds.y1)};
    m.visible.assign(1, bounds);
    const SpriteMaskInteraction interaction = sr->maskInteraction();
    if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
      // Only what the masks in range cover shows (nothing without one).
      m.visible.clear();
      d.masked = true;
    }
    for (const Mask& mk : masks) {
      if (interaction == SpriteMaskInteraction::None) break;
      if (mk.custom && !(sr->sortingOrder() > mk.back && sr->sortingOrder() <= mk.front)) continue;
      if (!mk.box.Overlaps(bounds)) continue;
      if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
        const Box in{std::max(bounds.x0, mk.box.x0), std::max(bounds.y0, mk.box.y0), std::min(bounds.x1, mk.box.x1),
                     std::min(bounds.y1, mk.box.y1)};
        if (!in.empty()) m.visible = Cut(m.visible, in), m.visible.push_back(in);
        continue;
      }
      m.visible = Cut(m.visible, mk.box);
      d.masked = true;
    }
    if (d.masked) {
      d.clipBegin = static_cast<std::uint32_t>(f.clips.size());
      d.clipCount = static_cast<std::uint32_t>(m.visible.size());
      f.clips.insert(f.clips.end(), m.visible.begin(), m.visible.end());
    } else if (fr.name == SpriteBook::kPlaceholder && sr->sprite() != fr.name) {
      d.keepable = false;  // its name is written over it, wherever that reaches
      d.labelled = true;
      d.bounds = {-1e9f, -1e9f, 1e9f, 1e9f};
    }
    // Offscreen only what is blitted straight can be kept; the rest would blend differently.
    if (m.surface && !d.bounds.empty() && !Impl::Direct(fr, d.rect, d.style)) d.keepable = false;
  }
}

void Renderer::DrawCamera(const Camera& camera, bool first) {
  Impl& m = *impl_;
  const float ppu = static_cast<float>(m.height) / (2.f * std::max(camera.orthographicSize(), 1e-6f));
  auto screen = [&](Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return Vector2{p.x, p.y};
  };

  // The draw that follows a probe in the same frame takes what the probe collected.
  const std::size_t index = m.cameraIndex++;
  if (m.reuse && index < m.collected.size() && m.collected[index].camera == &camera) {
    Impl::Collected& c = m.collected[index];
    std::swap(m.items, c.items);
    std::swap(m.masks, c.masks);
    std::swap(m.frame, c.frame);
  } else {
    Collect(camera, ppu);
  }
  std::vector<Item>& items = m.items;

  // The probe draws every item over the background: the kept layer shows the same.
  const bool fromLayer = first && m.keepLayer && !m.probing;
  if (fromLayer)
    m.StartFromLayer();
  else if (first)
    m.Background();
  const Impl::Frame& drawn = fromLayer ? m.lastFrame : m.frame;

  for (std::size_t index = 0; index < items.size(); ++index) {
    if (drawn.draws[index].inLayer) continue;
    const Item& item = items[index];
    GameObject* go = item.component->gameObject();
    const Transform& t = go->transform();
    switch (item.kind) {
      case Item::Kind::Sprite: {
        const SpriteDraw& d = drawn.draws[index];
        m.DrawPrepared(d, drawn.clips);
        if (d.labelled) {
          auto* sr = static_cast<SpriteRenderer*>(item.component);
          LabelPlaceholder(sr->sprite(), d.rect);
        }
        break;
      }
      case Item::Kind::Mesh: {
        auto* mf = static_cast<MeshFilter*>(item.component);
        const auto& mesh = mf->mesh();
        if (!mesh || mesh->vertices.empty()) break;
        const SpriteFrame* picture = mf->sprite().empty() ? nullptr : &m.book.Find(mf->sprite());
        std::vector<SDL_Vertex>& v = m.vertices;
        if (!EffectDraw::MeshGeometry(*mesh, t, camera, m.height, picture, m.book.atlasWidth(), m.book.atlasHeight(),
                                      mf->color(), v, m.indices)) {
          if (m.reportedMeshes.insert(mf).second)
            Log::Warning("Renderer: mesh on " + go->name() + " has indices outside its vertices");
          break;
        }
        m.effects.DrawMesh(m.sdl, m.target, picture ? m.atlas : nullptr, v, m.indices, mf->blendMode());
        break;
      }
      case Item::Kind::Line: {
        auto* lr = static_cast<LineRenderer*>(item.component);
        std::vector<Vector2> pts;
        for (const Vector3& p : lr->positions()) pts.push_back(screen(lr->useWorldSpace() ? p : t.TransformPoint(p)));
        m.Polyline(pts, lr->startWidth() * ppu, lr->endWidth() * ppu, lr->startColor(), lr->endColor());
        break;
      }
      case Item::Kind::Bolt: {
        auto* bolt = static_cast<LightningBolt*>(item.component);
        const Vector3 a = bolt->worldStart(), b = bolt->worldEnd();
        if (bolt->triggerCount() == 0 || Vector3::Distance(a, b) < 1e-4f) break;
        Impl::BoltShape& shape = m.bolts[bolt];
        shape.used = true;
        if (shape.trigger != bolt->triggerCount()) {
          shape.trigger = bolt->triggerCount();
          std::vector<Vector2> pts{{0, 0}, {1, 0}};
          float spread = 0.18f;
          const int generations = Mathf::Clamp(bolt->generations(), 0, 8);
          std::uint64_t seed = reinterpret_cast<std::uintptr_t>(bolt) * 31 + static_cast<std::uint64_t>(shape.trigger);
          for (int g = 0; g < generations; ++g) {
            std::vector<Vector2> next;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
              next.push_back(pts[i]);
              const Vector2 mid = (pts[i] + pts[i + 1]) * 0.5f;
              next.push_back({mid.x, mid.y + (Unit(seed++) * 2.f - 1.f) * spread});
            }
            next.push_back(pts.back());
            pts = std::move(next);
            spread *= 0.5f;
          }
          shape.offsets = std::move(pts);
        }
        const Vector2 sa = screen(a), sb = screen(b);
        const Vector2 along = sb - sa, across{-along.y, along.x};
        std::vector<Vector2> pts;
        for (Vector2 o : shape.offsets) pts.push_back(sa + along * o.x + across * o.y);
        const int n = bolt->colorNumber();
        const Color colour = n >= 0 && n <= 5 ? PieceColor(6 - n) : Color::white();
        const LineRenderer* line = go->GetComponent<LineRenderer>();
        const float wpx = (line ? line->startWidth() : kDefaultBoltWidth) * ppu;
        // The glow follows a coarser path: wide quads on every short jag overlap into stripes.
        std::vector<Vector2> glow;
        for (std::size_t i = 0; i < pts.size(); i += 8) glow.push_back(pts[i]);
        if (pts.size() > 1 && (pts.size() - 1) % 8 != 0) glow.push_back(pts.back());
        m.Polyline(glow, wpx * 3.f, wpx * 3.f, WithAlpha(colour, 0.35f), WithAlpha(colour, 0.35f));
        m.Polyline(pts, wpx, wpx, Lighten(colour, 0.6f), Lighten(colour, 0.6f));
        break;
      }
      case Item::Kind::Particles: {
        auto* ps = static_cast<ParticleSystem*>(item.component);
        m.effects.Particles(*ps, camera, ppu, m.quads);
        EffectDraw::ParticleGeometry(m.quads, m.height, m.book.atlasWidth(), m.book.atlasHeight(), m.vertices,
                                     m.indices);
        m.effects.Geometry(m.sdl, m.target, m.atlas, m.vertices, m.indices, ps->blendMode());
        break;
      }
      case Item::Kind::Text: {
        auto* text = static_cast<TextMesh*>(item.component);
        const float h = text->size() * std::fabs(t.lossyScale().y) * ppu;
        if (h < 1.f) break;
        const Vector2 c = screen(t.position());
        TextStyle style;
        style.size = static_cast<int>(std::lround(h));
        style.color = text->color();
        // Play-field labels carry a dark outline, 2 px at 128 px a cell.
        style.outline = std::max(1, static_cast<int>(std::lround(2.f * 0.72f * ppu / 128.f)));
        DrawText(text->text(), {c.x - 16 * h, c.y - h, 32 * h, 2 * h}, style);
        break;
      }
    }
  }
  for (auto& [token, drawer] : m.drawers) drawer(*this, camera);
  if (m.probing) {
    if (m.collected.size() <= index) m.collected.resize(index + 1);
    Impl::Collected& c = m.collected[index];
    c.camera = &camera;
    std::swap(m.items, c.items);
    std::swap(m.masks, c.masks);
    std::swap(m.frame, c.frame);
  }
}

void Renderer::Present() {
  if (!impl_->surface) SDL_RenderPresent(impl_->sdl);
}

void Renderer::DrawSprite(std::string_view name, Rect rect, const SpriteStyle& style) {
  const SpriteFrame& f = impl_->book.Find(name);
  impl_->Blit(f, rect, style, style.borderScale);
  if (f.name == SpriteBook::kPlaceholder && name != f.name) LabelPlaceholder(name, rect);
}

void Renderer::DrawSpriteFan(std::string_view name, const Vector2 (&quad)[4], const std::vector<Vector2>& fan,
                             const SpriteStyle& style) {
  Impl& m = *impl_;
  if (fan.size() < 3 || style.color.a <= 0) return;
  const SpriteFrame& f = m.book.Find(name);
  if (m.probing) {
    m.Mix(&f);
    for (const Vector2& q : quad) m.Mix(Rect{q.x, q.y, 0, 0});
    for (const Vector2& p : fan) m.Mix(Rect{p.x, p.y, 0, 0});
    m.Mix(style);
    return;
  }
  const float aw = float(m.book.atlasWidth()), ah = float(m.book.atlasHeight());
  const SDL_Color c = host::sdl::ToSdl(style.color);
  m.vertices.clear();
  m.indices.clear();
  for (const Vector2& p : fan) {
    const Vector2 at = quad[0] + (quad[3] - quad[0]) * p.x + (quad[1] - quad[0]) * p.y;
    const float u = style.flipX ? 1.f - p.x : p.x, v = style.flipY ? p.y : 1.f - p.y;  // atlas rows run down
    m.vertices.push_back({{at.x, float(m.height) - at.y},
                          c,
                          {(float(f.x) + u * float(f.width)) / aw, (float(f.y) + v * float(f.height)) / ah}});
  }
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i)
    for (int k : {0, i, i + 1}) m.indices.push_back(k);
  SDL_RenderGeometry(m.sdl, m.atlas, m.vertices.data(), static_cast<int>(m.vertices.size()), m.indices.data(),
                     static_cast<int>(m.indices.size()));
}

void Renderer::SetClip(Rect rect) {
  Impl& m = *impl_;
  const int x0 = int(std::lround(rect.x)), x1 = int(std::lround(rect.x + rect.width));
  const int y0 = int(std::lround(rect.y)), y1 = int(std::lround(rect.y + rect.height));
  // SDL takes an empty rectangle as no clip at all; one pixel off screen clips everything away.
  const SDL_Rect clip = x1 > x0 && y1 > y0 ? SDL_Rect{x0, m.height - y1, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
  if (m.probing) {
    m.Mix(std::uint64_t(std::uint32_t(clip.x)) << 32 | std::uint32_t(clip.y));
    m.Mix(std::uint64_t(std::uint32_t(clip.w)) << 32 | std::uint32_t(clip.h));
    return;
  }
  SDL_RenderSetClipRect(m.sdl, &clip);
}

void Renderer::ClearClip() {
  if (impl_->probing)
    impl_->Mix(std::uint64_t(0xc1));
  else
    SDL_RenderSetClipRect(impl_->sdl, nullptr);
}

void Renderer::LabelPlaceholder(std::string_view name, Rect rect) {
  // The missing name over the checks, so whoever sees it knows what to add to the book.
  TextStyle style{"Font/Body", std::clamp(static_cast<int>(rect.height / 6), 8, 24)};
  style.outline = 1;
  style.outlineColor = Color::black();
  DrawText(name, rect, style);
}

void Renderer::DrawText(std::string_view utf8, Rect rect, const TextStyle& style) {
  Impl& m = *impl_;
  if (m.probing) {
    m.Mix(utf8);
    m.Mix(rect);
    m.Mix(std::string_view(style.font));
    m.Mix(std::uint64_t(std::uint32_t(style.size)) << 32 | std::uint32_t(style.outline));
    m.Mix(style.color);
    m.Mix(style.outlineColor);
    m.Mix(std::uint64_t(style.align));
    m.Mix(style.rotation);
    return;
  }
  Impl::CachedText* t = m.Text(utf8, style);
  if (!t || !t->texture) return;
  float x = rect.x;
  if (style.align == TextAlign::Center) x = rect.x + (rect.width - float(t->width)) * 0.5f;
  if (style.align == TextAlign::Right) x = rect.x + rect.width - float(t->width);
  const float y = rect.y + (rect.height - float(t->height)) * 0.5f;
  const SDL_FRect dst = m.ToSdl({std::round(x), std::round(y), float(t->width), float(t->height)});
  if (style.rotation == 0) {
    SDL_RenderCopyF(m.sdl, t->texture, nullptr, &dst);
    return;
  }
  // About the rectangle's centre, so each glyph of a bent label turns in its own box.
  const SDL_FPoint centre{rect.x + rect.width * 0.5f - dst.x, float(m.height) - rect.y - rect.height * 0.5f - dst.y};
  SDL_RenderCopyExF(m.sdl, t->texture, nullptr, &dst, -style.rotation, &centre, SDL_FLIP_NONE);
}

Vector2 Renderer::MeasureText(std::string_view utf8, const TextStyle& style) {
  Impl::CachedText* t = impl_->Text(utf8, style);
  return t ? Vector2{float(t->width), float(t->height)} : Vector2{};
}

std::vector<GlyphBox> Renderer::LayoutGlyphs(std::string_view utf8, const TextStyle& style) {
  std::vector<GlyphBox> glyphs;
  impl_->fonts.Render(utf8, style, &glyphs);
  return glyphs;
}

void Renderer::DrawTriangles(const std::vector<ScreenVertex>& vertices, const std::vector<int>& indices) {
  Impl& m = *impl_;
  const int n = static_cast<int>(vertices.size());
  if (indices.size() % 3 != 0 || std::any_of(indices.begin(), indices.end(), [n](int i) { return i < 0 || i >= n; })) {
    Log::Warning("Renderer: triangles with indices outside their vertices");
    return;
  }
  m.vertices.clear();
  for (const ScreenVertex& v : vertices) m.vertices.push_back(m.Vertex(v.position, v.color));
  m.indices = indices;
  m.Geometry();
}

void Renderer::DrawLine(const std::vector<Vector2>& points, float width, Color from, Color to) {
  impl_->Polyline(points, width, width, from, to);
}

Color Renderer::PixelAt(int x, int y) {
  Impl& m = *impl_;
  std::uint8_t px[4] = {};
  const SDL_Rect r{x, m.height - 1 - y, 1, 1};
  if (SDL_RenderReadPixels(m.sdl, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return Color::clear();
  return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
}

std::vector<std::uint8_t> Renderer::ReadRgb() {
  Impl& m = *impl_;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(m.width) * m.height * 3);
  if (SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), m.width * 3) != 0) {
    Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
    return {};
  }
  return rgb;
}

bool Renderer::SaveJpeg(const std::filesystem::path& file, int quality) {
  const std::vector<std::uint8_t> rgb = ReadRgb();
  if (rgb.empty()) return false;
  return JpegWriter::Write(file, rgb, impl_->width, impl_->height, quality);
}

bool Renderer::SaveBmp(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> rgb = ReadRgb();
  return !rgb.empty() && BmpWriter::Write(file, rgb, impl_->width, impl_->height);
}

}  // namespace host::sdl
