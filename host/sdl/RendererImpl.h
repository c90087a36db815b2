#pragma once
// The renderer's private state and helpers, shared by the files that make up Renderer (frame and
// cameras in Renderer.cpp; set-up, blits, the kept layer and the drawing calls beside it).

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/sdl/EffectDraw.h"
#include "host/sdl/FontBook.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteArt.h"
#include "host/sdl/SpriteBook.h"

namespace host::sdl {
namespace render {

inline constexpr std::size_t kTextCacheLimit = 512;
inline constexpr float kDefaultBoltWidth = 0.06f;
inline constexpr std::size_t kSliceCacheLimit = 96;
inline constexpr std::size_t kSliceCachePixels = 12u << 20;  // 48 MB of stretched slices at most
inline constexpr int kSliceCacheAfter = 3;  // requests of one size before it is kept (tweened sizes never are)
inline constexpr int kSettledFrames = 8;    // frames a sprite stays the same before it joins the kept layer
inline constexpr int kRedrawAfter = 30;     // frames between redraws of the layer for sprites waiting to join

inline Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); }
inline SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Screen rectangles in SDL's top-left pixels, for mask cut-outs.
struct Box {
  float x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Touches(const Box& o) const { return !empty() && !o.empty() && Overlaps(o); }
};

// The parts of `boxes` outside `cut`.
inline std::vector<Box> Cut(const std::vector<Box>& boxes, const Box& cut) {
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
inline std::uint32_t Hash(std::uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  v *= 0xc4ceb9fe1a85ec53ULL;
  v ^= v >> 33;
  return static_cast<std::uint32_t>(v);
}
inline float Unit(std::uint64_t v) { return static_cast<float>(Hash(v) & 0xffffff) / static_cast<float>(0x1000000); }

inline std::vector<std::uint32_t> ToArgb(const std::vector<std::uint8_t>& rgba) {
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

inline bool SameStyle(const SpriteStyle& a, const SpriteStyle& b) {
  return a.color == b.color && a.flipX == b.flipX && a.flipY == b.flipY && a.rotation == b.rotation &&
         a.borderScale == b.borderScale && a.blend == b.blend;
}

inline bool SameBox(const Box& a, const Box& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

inline bool SameDraw(const SpriteDraw& a, const std::vector<Box>& aClips, const SpriteDraw& b,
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

}  // namespace render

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
  std::vector<render::Item> items;
  std::vector<render::Mask> masks;
  std::vector<render::Box> visible;
  struct Frame {
    std::vector<render::SpriteDraw> draws;  // one per item, in drawing order
    std::vector<render::Box> clips;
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
    std::vector<render::Item> items;
    std::vector<render::Mask> masks;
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
  std::vector<render::SpriteDraw> kept;
  std::vector<render::Box> keptClips;
  int framesSinceRedraw = 0;
  std::vector<render::Box> outBoxes;
  std::vector<std::size_t> joiningDraws;

  void DropLayer();

  void DrawPrepared(const render::SpriteDraw& d, const std::vector<render::Box>& clips);
  void StartFromLayer();

  ~Impl();

  // The board's sprites are painted at the size a cell has on screen, so they blit unscaled.
  static float BoardScaleFor(int outputHeight);

  void DropSlices();

  // The nine pieces stretched bilinearly into a w x h image, each inside its own piece.
  CachedSlice* Slice(const SpriteFrame& f, const SliceKey& key);

  // Copies a cached slice at a whole-pixel place: the opaque middle unblended, the rest blended.
  void CopySlice(CachedSlice& c, int x, int y, int w, int h, SDL_Color colour);

  bool MakeAtlas();

  bool Init();

  void UpdateSize();

  // One row of the table, as ARGB.
  std::uint32_t TableRow(int y) const;

  // Dusk-blue table: a vertical gradient, painted once per output size (drawing it as
  // geometry every frame costs the software renderer most of a frame).
  void Background();

  int LayerRank(const std::string& name) const;

  // Lower-left pixel rectangle to SDL's top-left one.
  SDL_FRect ToSdl(Rect r) const { return {r.x, static_cast<float>(height) - r.y - r.height, r.width, r.height}; }

  // Within a pixel or so of the frame's own size: drawn at that size on whole pixels, which is
  // both sharper and the software renderer's fast unscaled path.
  static Rect Snap(const SpriteFrame& f, Rect rect);

  // Drawing into our own surfaces (offscreen), an untinted frame at its
  // own size is blitted straight from a run-length copy of it: SDL skips its clear runs, copies
  // its solid ones and blends only the pixels in between, where the renderer's copy blends every
  // pixel. False when that cannot be done here.
  bool BlitDirect(const SpriteFrame& f, int x, int y);

  void DropRuns();

  // A frame at its own size on whole pixels: only its covered box, and at full alpha its solid
  // middle copied row by row instead of blended pixel by pixel.
  void CopyUnscaled(const SpriteFrame& f, int x, int y, SDL_Color colour);

  // A sprite BlitDirect can draw: at its frame's size on whole pixels, unturned, unflipped, untinted.
  static bool Direct(const SpriteFrame& f, Rect rect, const SpriteStyle& style);

  void Blit(const SpriteFrame& f, Rect rect, const SpriteStyle& style, float borderScale);

  void Geometry();

  SDL_Vertex Vertex(Vector2 p, Color c) const;

  // Quads along a polyline (lower-left pixels), width and colour interpolated.
  void Polyline(const std::vector<Vector2>& pts, float w0, float w1, Color c0, Color c1);

  CachedText* Text(std::string_view utf8, const TextStyle& s);
};

}  // namespace host::sdl
