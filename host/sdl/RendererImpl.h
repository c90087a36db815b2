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
#include <tuple>
#include <typeinfo>
#include <unordered_set>

#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/sdl/EffectDraw.h"
#include "host/sdl/FontBook.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/SpriteArt.h"
#include "host/sdl/SpriteBook.h"
#include "host/sdl/TintedBlit.h"
#include "host/sdl/TurnedBlit.h"
#include "host/sdl/TurnedCache.h"
#include "host/sdl/UniformFill.h"
#include "host/view/DrawnChanges.h"

namespace host {
class MeshFilter;
}

namespace host::sdl {
namespace render {

inline constexpr std::size_t kTextCacheLimit = 512;
inline constexpr float kDefaultBoltWidth = 0.06f;
inline constexpr std::size_t kSliceCacheLimit = 96;
inline constexpr std::size_t kSliceCachePixels = 12u << 20;  // 48 MB of stretched slices at most
inline constexpr int kSliceCacheAfter = 3;  // requests of one size before it is kept (tweened sizes never are)
inline constexpr int kSettledFrames = 8;    // frames a sprite stays the same before it joins the kept layer
inline constexpr int kRedrawAfter = 30;     // frames between redraws of the layer for sprites waiting to join
inline constexpr int kRestlessSettled = 90;            // frames the same before a restless draw joins
inline constexpr std::uint64_t kShortStay = 120;     // frames in the layer that make a leaving draw restless
inline constexpr std::uint64_t kRestlessFor = 600;   // frames a place stays restless after its draw left

// std::lround of 0..255 (asked for every colour of every draw, each frame): half a pixel added in
// double is exact, so truncating rounds half away from zero as lround does.
inline Uint8 Byte(float v) {
  const float x = Mathf::Clamp01(v) * 255.f;
  return x >= 0 ? static_cast<Uint8>(static_cast<int>(static_cast<double>(x) + 0.5)) : Uint8(0);
}
inline SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Screen rectangles in SDL's top-left pixels, for mask cut-outs.
struct Box {
  float x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Touches(const Box& o) const { return !empty() && !o.empty() && Overlaps(o); }
};

// The parts of `boxes` outside `cut`.
// What of `boxes` lies outside `cut`, into `out` (emptied first; it must not be `boxes`), so that
// a buffer kept between frames is filled without an allocation.
inline void CutInto(const std::vector<Box>& boxes, const Box& cut, std::vector<Box>& out) {
  out.clear();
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

// A mesh's boxes, geometry and print, kept with the bits of all they were worked out from (its
// mesh, tint and picture, every transform up its chain, the camera): the board's outline stays
// the same through most frames, and working it out walks all its vertices.
struct MeshKept {
  std::vector<std::uint32_t> from;
  std::vector<Rect> boxes;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool drawn = false;  // it has geometry
  std::uint64_t print = 0;
  std::uint64_t effectPrint = 0;  // EffectDraw::PrintOf of the geometry, drawn with the atlas or not
  bool effectTextured = false;
  // The effect print when it is the one for this texture (PrintOf tells only whether there is one).
  const std::uint64_t* EffectPrint(const SDL_Texture* texture) const {
    return drawn && effectTextured == (texture != nullptr) ? &effectPrint : nullptr;
  }
  bool used = false;
};

struct Item {
  enum class Kind { Sprite, Mesh, Line, Bolt, Particles, Text } kind;
  Component* component;
  int layer;
  int order;
  float z;
  std::size_t sequence;
  const Camera* camera = nullptr;
  float ppu = 1;
  // A mesh's, line's, bolt's or particle system's triangles, worked out once a frame (in the
  // frame's effect geometry; indices from the range's first vertex).
  std::uint32_t vertexBegin = 0, vertexCount = 0, indexBegin = 0, indexCount = 0;
  // A mesh's geometry as it is kept, read there (nothing changes it before the frame ends).
  const MeshKept* mesh = nullptr;
  std::uint32_t drawable = 0;  // its place in the frame's drawables
};

// A drawing call a drawer made during the frame, held until the frame's list is worked out so that
// what stayed the same can be kept in the layer like the cameras' sprites.
struct Call {
  enum class Kind { Sprite, Fan, Text, Triangles } kind = Kind::Sprite;
  const SpriteFrame* frame = nullptr;
  Rect rect;
  SpriteStyle style;
  float borderScale = 1;
  std::string text;
  TextStyle textStyle;
  Vector2 quad[4];
  std::vector<Vector2> fan;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool clipped = false;
  SDL_Rect clip{0, 0, 0, 0};
  const void* textCache = nullptr;  // the text's cached picture while `textGeneration` stays
  std::uint64_t textGeneration = 0;
};

// What a component's type draws as, looked up once per type.
enum class DrawnKind : std::uint8_t { None, Sprite, Mesh, Line, Bolt, Particles, Text, Mask };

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
  Box bounds{-1e9f, -1e9f, 1e9f, 1e9f};  // whole pixels it may touch (SDL's top-left pixels)
  std::int32_t item = -1, call = -1;     // what it draws: an item of the sorted list or a drawer's call
  std::uint64_t print = 0;               // a call's arguments, folded (equal calls draw the same)
  // A sprite whose pixels follow from its frame, whole pixels and colour bytes alone (set before the
  // diff): two that agree on these draw the same, whatever their floats.
  std::uint32_t wholeColour = 0;
  SDL_Rect wholeAt{0, 0, 0, 0};
  std::uint8_t whole = 0;  // Renderer::Impl::WholeCopy; 0: its floats decide
  // A sprite's probe fold is in `print`, worked out with the draw: 1 for a surface target, 2 for none.
  std::uint8_t printedFor = 0;
  // Bits, so a draw takes 128 bytes, not 136: the frame's lists are read through several times a frame.
  bool masked : 1 = false;
  bool keepable : 1 = false;  // sprites without a name label, drawers' calls, meshes and effects with a print
  bool labelled : 1 = false;  // the placeholder, with the missing name written over it
  bool inLayer : 1 = false;   // already in the kept layer this frame
  bool boxes : 1 = false;     // a mesh or effect: it touches only its clip list's boxes
  bool exact : 1 = false;     // draws the same pixels inside a clip as without one
  bool printed : 1 = false;   // a mesh, line, bolt or particle system whose `print` tells what it draws
  bool pictured : 1 = false;  // a mesh drawn from its kept picture this frame
};
static_assert(sizeof(SpriteDraw) <= 128);

inline bool SameStyle(const SpriteStyle& a, const SpriteStyle& b) {
  return a.color == b.color && a.flipX == b.flipX && a.flipY == b.flipY && a.rotation == b.rotation &&
         a.borderScale == b.borderScale && a.blend == b.blend;
}

inline bool SameBox(const Box& a, const Box& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

inline bool SameDraw(const SpriteDraw& a, const std::vector<Box>& aClips, const SpriteDraw& b,
                     const std::vector<Box>& bClips) {
  // A mesh is never kept, but one that draws the same is the same draw.
  if (a.printed || b.printed) return a.printed && b.printed && a.print == b.print && a.pictured == b.pictured;
  // A sliced sprite drawn from its kept slice gives other pixels than one drawn in nine pieces.
  if (!a.keepable || !b.keepable || a.frame != b.frame || a.masked != b.masked || a.clipCount != b.clipCount ||
      a.exact != b.exact)
    return false;
  if (a.call >= 0 || b.call >= 0)
    return a.call >= 0 && b.call >= 0 && a.print == b.print && SameBox(a.bounds, b.bounds);
  if (a.whole != 0 && b.whole != 0) {
    if (a.whole != b.whole || a.wholeColour != b.wholeColour || a.wholeAt.x != b.wholeAt.x ||
        a.wholeAt.y != b.wholeAt.y || a.wholeAt.w != b.wholeAt.w || a.wholeAt.h != b.wholeAt.h)
      return false;
  } else {
    if (a.rect.x != b.rect.x || a.rect.y != b.rect.y || a.rect.width != b.rect.width ||
        a.rect.height != b.rect.height)
      return false;
    if (a.borderScale != b.borderScale || !SameStyle(a.style, b.style)) return false;
  }
  for (std::uint32_t i = 0; i < a.clipCount; ++i)
    if (!SameBox(aClips[a.clipBegin + i], bClips[b.clipBegin + i])) return false;
  return true;
}

// Equal draws (SameDraw) give equal keys.
inline std::uint64_t DrawKey(const SpriteDraw& d) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto add = [&h](std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0x100000001b3ull;
  };
  auto bits = [](float v) { return std::uint64_t(std::bit_cast<std::uint32_t>(v)); };
  if (d.printed || d.call >= 0) {
    add(d.print);
    return h;
  }
  add(std::uint64_t(reinterpret_cast<std::uintptr_t>(d.frame)));
  if (d.whole != 0) {
    add(std::uint64_t(d.whole) << 32 | d.wholeColour);
    add(std::uint64_t(std::uint32_t(d.wholeAt.x)) << 32 | std::uint32_t(d.wholeAt.y));
    add(std::uint64_t(std::uint32_t(d.wholeAt.w)) << 32 | std::uint32_t(d.wholeAt.h));
  } else {
    for (float v : {d.rect.x, d.rect.y, d.rect.width, d.rect.height, d.style.color.a, d.style.rotation}) add(bits(v));
  }
  add(std::uint64_t(d.clipCount) << 2 | std::uint64_t(d.masked) << 1 | std::uint64_t(d.exact));
  return h;
}

}  // namespace render

struct Renderer::Impl {
  Renderer* self = nullptr;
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
  FontBook fonts;
  int width = 0, height = 0;
  std::vector<std::pair<std::uint64_t, Drawer>> drawers;
  std::unordered_map<const SpriteFrame*, SDL_Surface*> runs;  // run-length copies of frames, for BlitDirect
  UniformFill uniformFill;
  // Frames stretched to a whole-pixel size (SDL's smoothing), for CopyStretched.
  std::map<std::tuple<const SpriteFrame*, int, int>, SDL_Surface*> stretched;
  std::size_t stretchedPixels = 0;
  TurnedCache turned;  // frames turned by quarter turns or flipped, for CopyTurned
  std::uint64_t nextToken = 1;
  std::vector<std::string> layers;

  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  std::unordered_map<std::string, CachedText> texts;
  std::uint64_t textGeneration = 0;  // counts clears of `texts`

  // Sliced sprites drawn again and again at one size (windows, rows, buttons) are stretched once
  // into their own image and then copied unscaled: the software renderer's scaled blending costs
  // about twice its unscaled one. The opaque middle, when there is one, is copied without blending.
  using SliceKey = std::array<int, 8>;  // atlas x, y, size w, h, borders l, b, r, t in pixels
  struct CachedSlice {
    int requests = 0;
    std::uint64_t frame = 0;  // the last frame that asked for it
    SDL_Texture* texture = nullptr;  // a window's
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};  // offscreen
    // Offscreen, tinted the same way twice running: tinted once, by TintedBlit::Tint.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> tinted{nullptr, SDL_FreeSurface};
    SDL_Color tint{255, 255, 255, 255};  // of `tinted`, or the last tint asked for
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

  std::unordered_map<const std::type_info*, render::DrawnKind> kinds;
  const std::type_info* lastType = nullptr;
  render::DrawnKind lastKind = render::DrawnKind::None;
  render::DrawnKind KindOf(const Component& c);
  static constexpr std::uint32_t kNoDrawable = ~std::uint32_t(0);
  // The frame's components that draw (or mask), walked once for every camera; kept while
  // Component::walkVersion stays `walkedAt`, with what a camera picks them by, so one that does
  // not see them reads nothing of theirs.
  struct Drawable {
    Component* component;
    GameObject* object;
    int layer;
    render::DrawnKind kind;
    // A sprite's sort keys as last read, while `fresh` (see "Pushed changes").
    int rank = 0, order = 0;
    float z = 0;
    bool fresh = false;
    std::uint32_t sameObject = kNoDrawable;  // the next sprite or mask on its object
  };
  std::vector<Drawable> drawables;
  // A sprite's draw as the list last worked it out, by its place in `drawables`, with all it was
  // worked out from: taken again while none of that changed (sliced sprites are worked out every
  // time, since their slice cache decides how they draw). One cache line, read for every sprite.
  struct SpriteInputs {
    const Component* sprite = nullptr;
    const Camera* camera = nullptr;
    std::uint64_t stamp = 0;    // the sprite's Transform::worldStamp
    std::uint64_t version = 0;  // the sprite's SpriteRenderer::version
    std::uint64_t masks = 0;    // `masksSeen` when worked out
    std::uint64_t view = 0;     // `viewStamps` of the camera's place when worked out
    const SpriteFrame* frame = nullptr;
    std::uint64_t buildId = 0;  // the book's, which the frame belongs to
    bool operator==(const SpriteInputs&) const = default;
  };
  struct KeptSprite {
    SpriteInputs inputs;  // `sprite` null: no draw kept
    // Its sorting layer's rank, while the sprite's version stays `rankedAt` (0: none).
    std::uint64_t rankedAt = 0;
    int rank = 0;
    render::SpriteDraw draw;
    std::vector<render::Box> visible;  // a masked one's visible parts
  };
  std::vector<KeptSprite> keptSprites;
  // A mask's box likewise, by its place in `drawables`. While its Drawable stays `fresh` the first
  // line alone is read (see "Pushed changes"): the mask and its transform are then not looked at.
  struct alignas(64) KeptMask {
    const Component* mask = nullptr;
    const Camera* camera = nullptr;
    std::uint64_t viewStamp = 0;
    std::uint64_t buildId = 0;
    render::Box box{0, 0, 0, 0};
    bool custom = false;
    int back = 0, front = 0;
    std::uint64_t stamp = 0;
    std::string sprite;
    std::array<float, 9> view{};
  };
  std::vector<KeptMask> keptMasks;
  // Each camera's view by its place in the frame (its eye, size, aspect, the screen's and output's
  // size, pixels per unit), with a stamp given anew whenever it changes.
  std::vector<std::array<float, 9>> views;
  std::vector<std::uint64_t> viewStamps;
  std::uint64_t viewsSeen = 0;
  // Counts changes of any camera's masks; each camera's last masks by its place in the frame.
  std::uint64_t masksSeen = 1;
  std::vector<std::vector<render::Mask>> lastMasks;
  std::uint64_t walkedAt = 0;
  // --- Pushed changes (kept together) ---
  // A sprite or mask is read only when DrawnChanges tells of a change to it or its transform since
  // it was last read (its Drawable is then no longer `fresh`): the others keep their sort keys,
  // draws and boxes without a look at their objects. `watching` finds the places in `drawables` of a
  // listed sprite or mask (`object` false) or of those on a listed transform (`object` true, through
  // `sameObject`).
  DrawnChanges::Reader changes;
  struct WatchSlot {
    const void* key = nullptr;
    std::uint32_t at = 0;
    bool object = false;
  };
  std::vector<WatchSlot> watching;  // open addressing, a power of two long
  std::vector<Drawable> lastDrawables;
  std::size_t WatchSlotOf(const void* key) const {
    const std::size_t bits = static_cast<std::size_t>(std::countr_zero(watching.size()));
    return static_cast<std::size_t>((std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * 0x9e3779b97f4a7c15ull) >>
                                    (64 - bits));
  }
  // Marks what the list names as not fresh (everything when the list was lost), each place in
  // `drawables` marked also into `changed`.
  void TakeChanges();
  std::vector<std::uint32_t> changed;
  // Counts the times a mask lost its freshness: while it stays, every mask has the box it was read
  // with, and a camera whose view stayed takes its last masks again without a look at them.
  std::uint64_t maskStale = 0;
  // Counts walks, and the times every drawable lost its freshness at once.
  std::uint64_t walks = 0, freshLost = 0;
  // The walk's drawing part anew; what stays at its place keeps its keys and freshness.
  void Rewalk();
  // Drops every drawable's keys and freshness, as if nothing had been read.
  void ForgetDrawables() {
    drawables.clear();
    watching.clear();
    walkedAt = 0;
  }

  // One frame's sorted list, kept between frames so nothing is allocated per frame.
  std::vector<render::Item> items;
  // Each camera's last sort, by its place in the frame: the items' keys in walk order, and the order.
  struct SortKey {
    int layer, order;
    std::uint32_t z;
    bool operator==(const SortKey&) const = default;
  };
  struct SortedOrder {
    std::vector<SortKey> keys;
    std::vector<std::size_t> order;
    // The sorted items as last walked, before their draws were worked out; taken again while
    // nothing the walk reads changed (see Collect).
    const Camera* camera = nullptr;
    std::uint64_t walks = 0, freshLost = 0, view = 0, masks = 0, buildId = 0;
    std::uint32_t cullingMask = 0;
    std::vector<render::Item> items;
    std::vector<std::uint32_t> placeOf;  // by place in `drawables`: its item's place in `items`
    std::vector<std::uint32_t> others;   // the drawables seen that are neither sprites nor masks, in walk order
    std::vector<std::uint32_t> maskPlaces;  // the masks seen, in walk order
    std::uint64_t maskStale = 0;         // `maskStale` when they were last read
    // The items' draws as last worked out (clips from 0), from the item at `itemsFirst` of the frame;
    // a sprite's stays its kept one while it is not named as changed. `redo`: the places worked out
    // every frame (what is not a sprite, sprites whose draws are not kept).
    bool drawsValid = false;
    std::size_t itemsFirst = 0, clipsBuilt = 0;
    // Where its items went in the frame's list, and in which list (`collects`).
    std::size_t itemsAt = 0;
    std::uint64_t itemsCollect = 0;
    std::vector<render::SpriteDraw> draws;
    std::vector<render::Box> clips;
    std::vector<std::uint32_t> redo;
    // Each place's room in `clips` (start, length): a draw worked out again with no more clips than
    // that is written there, so a pulse that is cut by masks does not grow the list every frame.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> clipRoom;
  };
  std::vector<std::uint32_t> patch;
  std::vector<SortedOrder> sorted;
  std::size_t sortSlot = 0;
  // The items the cameras put in the list so far; past it `items` may still hold the last list's.
  std::size_t itemsUsed = 0;
  std::vector<render::Item> unsorted;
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
  // The drawers' calls of the frame (slots reused from frame to frame), and the clip they set.
  std::vector<render::Call> calls;
  std::size_t callCount = 0;
  bool recording = false;
  bool recordClipped = false;
  SDL_Rect recordClip{0, 0, 0, 0};
  // Drawers' runs of calls (BeginCalls), by owner: the call slots they took and the entries they
  // added to the list, as the list they last ran in (`collect`) held them.
  std::uint64_t collects = 0;  // lists built
  struct CallRun {
    const void* owner = nullptr;
    std::uint64_t collect = 0;  // 0: none held
    bool open = false;
    std::size_t begin = 0, end = 0, drawsBegin = 0;
    bool clippedBefore = false, clippedAfter = false;
    SDL_Rect clipBefore{0, 0, 0, 0}, clipAfter{0, 0, 0, 0};
    int width = 0, height = 0;
    std::uint64_t buildId = 0, textGeneration = 0;
    std::vector<render::SpriteDraw> draws;
    // Its sliced sprites' places in `draws`: whether a cut draws them the same follows the slice
    // cache, so that is asked again.
    std::vector<std::uint32_t> sliced;
  };
  std::vector<CallRun> callRuns;
  CallRun& RunOf(const void* owner);
  // The clip the renderer has while the list is drawn.
  bool clipSet = false;
  SDL_Rect clipNow{0, 0, 0, 0};
  // The draw that follows a probe in the same frame takes the list the probe made.
  bool reuse = false;
  // Offscreen: the output holds exactly the layer (nothing was drawn over it since it was copied).
  bool outputIsLayer = false;
  // Offscreen, a frame whose list differs from the last one's only in a few places is drawn there
  // alone: the output keeps the last frame, each box of `partial` is copied back from the layer and
  // what the layer leaves out is drawn again over it, cut to the box. Only draws that put the same
  // pixels inside a clip as without one (unscaled copies, fills) may be cut; any other sets
  // `partialBroken` and the frame is drawn again whole.
  bool inFrame = false;
  bool lastValid = false;     // the output shows the last frame's list
  bool partialFrame = false;  // this frame is drawn in `partial` only
  std::vector<SDL_Rect> partial;
  std::vector<std::size_t> overLayer;  // the partial frame's draws that are not in the layer
  std::vector<render::Box> dirty;
  std::vector<render::Box> diffPieces, diffRest, cutScratch, cutOne;
  std::vector<char> diffHolds, diffRestHolds;
  std::vector<std::size_t> diffNow, diffBefore;
  std::vector<std::pair<std::uint64_t, std::size_t>> diffAt;
  bool limitSet = false;
  SDL_Rect limit{0, 0, 0, 0};
  bool partialBroken = false;
  bool cutting = false;  // the draw under way reaches outside the partial frame's box
  // A window drawn in software: frames are drawn into `surface` (so the kept layer and partial
  // frames apply, as offscreen) and Present copies what changed onto the window's own surface.
  SDL_Window* window = nullptr;
  std::vector<SDL_Rect> shown;  // what changed since the last Present
  bool showAll = true;
  const SDL_Surface* shownOn = nullptr;  // the window surface last presented to
  // A new output surface and software renderer of that size; what the old renderer made goes.
  bool MakeOutput(int w, int h);
  void ShowOnWindow();
  // Something was drawn outside a frame: the output is neither the layer nor the last frame.
  void Touched() {
    if (inFrame) return;
    outputIsLayer = false;
    lastValid = false;
    showAll = true;
  }
  void NotExact() {
    if (limitSet && cutting) partialBroken = true;
  }
  // Whether Blit draws this sprite the same inside a clip as without one.
  bool ClipExact(const SpriteFrame& f, Rect rect, const SpriteStyle& style, float borderScale);
  // The boxes where this frame's list differs from the last one's; false when that is not worth it.
  bool FindPartial();
  // What a mesh draws, folded into one number as a call's print; false when it draws nothing.
  // Settles it with the effects too: `pictured` when it is drawn from its kept picture.
  using MeshKept = render::MeshKept;
  bool MeshPrint(const MeshFilter& mf, const MeshKept& kept, std::uint64_t& out, bool& pictured);
  std::vector<SDL_Vertex> meshPrintVertices;
  std::vector<int> meshPrintIndices;
  // By mesh and camera: the items of a frame read their geometry there until the frame ends.
  struct MeshKey {
    const MeshFilter* mesh;
    const Camera* camera;
    bool operator==(const MeshKey&) const = default;
  };
  struct MeshKeyHash {
    std::size_t operator()(const MeshKey& k) const {
      return std::hash<const void*>{}(k.mesh) ^ (std::hash<const void*>{}(k.camera) * 0x9e3779b97f4a7c15ull);
    }
  };
  std::unordered_map<MeshKey, MeshKept, MeshKeyHash> keptMeshes;
  std::vector<std::uint32_t> meshFrom;
  MeshKept& KeepMesh(const MeshFilter& mf, const Camera& camera);
  // A line's, bolt's or particle system's triangles into the frame's effect geometry, with the
  // pixels they may touch and what they draw folded into the draw's print.
  void EffectGeometry(render::Item& item, render::SpriteDraw& d);
  std::vector<SDL_Vertex> effectVertices;
  std::vector<int> effectIndices;
  std::vector<Vector2> linePoints, boltGlow;
  std::vector<render::Box> effectParts;
  void CopyLayer(const SDL_Rect& box);
  // Whether a draw that touches only its parts' boxes meets the box (any other: true).
  static bool PartsTouch(const Frame& f, const render::SpriteDraw& d, const render::Box& box) {
    if (!d.boxes) return true;
    for (std::uint32_t k = 0; k < d.clipCount; ++k)
      if (f.clips[d.clipBegin + k].Touches(box)) return true;
    return false;
  }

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
  // --- Restless draws (kept together) ---
  // A draw that leaves the layer soon after joining it (a pulse at rest for a few frames, or its
  // neighbour) costs a redraw of the whole layer each time: a place in the list whose draw left
  // lately waits longer before its draw joins again.
  // Per place in the list, the layer frame its draw last joined the layer, last left it soon after
  // (changed, or something left out before it came over it), and last was held out by such a draw;
  // 0: never.
  std::vector<std::uint64_t> joinedAt, leftLayerAt, heldAt;
  std::vector<std::uint32_t> keptPlace;  // each kept draw's place in the list
  std::uint64_t layerFrames = 0;
  void MarkPlace(std::vector<std::uint64_t>& at, std::size_t place) const {
    if (at.size() <= place) at.resize(place + 1, 0);
    at[place] = layerFrames;
  }
  void LeftLayer(std::size_t place) {
    if (place < joinedAt.size() && layerFrames - joinedAt[place] < render::kShortStay) MarkPlace(leftLayerAt, place);
  }
  bool Restless(std::size_t place) const {
    return place < leftLayerAt.size() && leftLayerAt[place] != 0 && layerFrames - leftLayerAt[place] < render::kRestlessFor;
  }

  void DropLayer();

  void DrawPrepared(const render::SpriteDraw& d, const std::vector<render::Box>& clips);
  // What the probe folds in for a sprite's draw, from a fixed start (no print is touched).
  std::uint64_t SpritePrint(const render::SpriteDraw& d, const std::vector<render::Box>& clips);
  std::uint8_t PrintedFor() const { return target ? 1 : 2; }
  // A sprite's whole-pixel copy, as MarkWholeCopies finds it (worked out with its draw when the
  // draw is worked out, so a kept draw brings it along).
  void MarkWholeCopy(render::SpriteDraw& d) const;
  void StartFromLayer();
  // One entry of the frame's list: a sprite of the sorted list, another item, or a drawer's call.
  void DrawEntry(Renderer& r, const Frame& f, std::size_t index);
  void DrawItem(Renderer& r, const render::Item& item);
  // A new slot for a drawer's call, carrying the clip it was made under.
  render::Call& Record(render::Call::Kind kind);
  // Works out the recorded call's bounds and print and appends its entry to the frame's list.
  void EndRecord(render::Call& c);
  void DrawCall(const render::Call& c);
  // The clip a draw asks for, within the partial frame's box; false when nothing of it is left.
  bool UseClip(bool clipped, const SDL_Rect& clip);
  void Fan(const SpriteFrame& f, const Vector2 (&quad)[4], const std::vector<Vector2>& fan, const SpriteStyle& style);
  // Where a text's picture lands (SDL's top-left pixels, before any turn), and the text drawn there.
  SDL_FRect TextBox(const CachedText& t, Rect rect, const TextStyle& style) const;
  void TextAt(const CachedText& t, Rect rect, const TextStyle& style);

  ~Impl();

  // The board's sprites are painted at the size a cell has on screen, so they blit unscaled.
  static float BoardScaleFor(int outputHeight);

  void DropSlices();

  // The nine pieces stretched bilinearly into a w x h image, each inside its own piece.
  CachedSlice* Slice(const SpriteFrame& f, const SliceKey& key);

  // The cached slice a sliced sprite would use, by its place and size in pixels; false when none fits.
  static bool SliceKeyFor(const SpriteFrame& f, const SDL_FRect& dst, float borderScale, SliceKey& key);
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

  // A stretched frame of one colour, unturned and unflipped, filled straight into our own surface
  // (offscreen) over the rectangle SDL's copy covers. False when it cannot be done here.
  bool FillUniform(const SpriteFrame& f, const SDL_FRect& dst, SDL_Color colour);
  // Any other stretched frame, unturned and unflipped: stretched once to the whole pixels SDL's copy
  // covers, as SDL stretches it, then copied unscaled (offscreen). A cut then changes no pixel.
  bool CopyStretched(const SpriteFrame& f, const SDL_FRect& dst, SDL_Color colour);
  void DropStretched();
  // A new w x h picture of the frame as SDL stretches it (TurnedCache::Stretch).
  SDL_Surface* StretchFrame(const SpriteFrame& f, int w, int h);
  // A frame turned by quarter turns or flipped, as SDL's turned copy draws it, from TurnedCache
  // (offscreen). `angle` is SDL's. False when it cannot be done here.
  bool CopyTurned(const SpriteFrame& f, const SDL_FRect& dst, double angle, int flip, SDL_Color colour);
  // Any other turn (and any additive copy), offscreen, drawn by TurnedBlit under the renderer's clip.
  // False when it cannot.
  bool DrawTurned(const SpriteFrame& f, const SDL_FRect& dst, double angle, int flip, SDL_Color colour,
                  bool additive = false);
  // A picture (or a part of it) blitted unscaled into our own surface under the renderer's clip,
  // tinted, blended or copied, as the software renderer copies a texture; from `tinted` when that is
  // the picture already tinted by `colour`.
  bool BlitPart(SDL_Surface* picture, const SDL_Rect* part, SDL_Rect at, SDL_Color colour, bool blend,
                SDL_Surface* tinted = nullptr);
  // A kept picture blended at `at`, only the part TurnedCache::MarkCover found it covers.
  bool BlitCover(SDL_Surface* picture, SDL_Rect at, SDL_Color colour);

  // A frame at its own size on whole pixels: only its covered box, and at full alpha its solid
  // middle copied row by row instead of blended pixel by pixel.
  void CopyUnscaled(const SpriteFrame& f, int x, int y, SDL_Color colour);

  // A sprite BlitDirect can draw: at its frame's size on whole pixels, unturned, unflipped, untinted.
  static bool Direct(const SpriteFrame& f, Rect rect, const SpriteStyle& style);

  void Blit(const SpriteFrame& f, Rect rect, const SpriteStyle& style, float borderScale);

  // --- Whole-pixel copies (kept together) ---
  // How Blit draws an unturned, unflipped, normally blended picture into our own surface when its
  // pixels follow from the frame, whole pixels and the colour's bytes alone.
  enum class WholeCopy : std::uint8_t { None, Unscaled, Uniform, Stretched };
  // Which of those a sprite takes (after Snap), and the pixels: the frame's place when unscaled,
  // else the rectangle SDL's copy covers. None: the floats themselves decide its pixels.
  WholeCopy WholeCopyOf(const SpriteFrame& f, Rect snapped, const SpriteStyle& style, SDL_Rect& at) const;
  // Sets each sprite draw's whole-pixel copy, so the frame's diff compares pixels, not floats.
  void MarkWholeCopies(Frame& f) const;
  // A window whose own surface takes our pixels as they are is drawn straight into it: `surface`
  // then wraps its pixels, and Present only tells the window what changed. Null otherwise.
  SDL_Surface* drawnOn = nullptr;
  const void* drawnPixels = nullptr;
  // False once SDL has made the window's surface anew (resized, say): the wrap is stale.
  bool OnWindowSurface() const;

  void Geometry();

  SDL_Vertex Vertex(Vector2 p, Color c) const;

  // Quads along a polyline (lower-left pixels), width and colour interpolated.
  void Polyline(const std::vector<Vector2>& pts, float w0, float w1, Color c0, Color c1);
  // The same quads appended to `out` and `outIndices` (indices from `out`'s first vertex).
  void PolylineInto(const std::vector<Vector2>& pts, float w0, float w1, Color c0, Color c1,
                    std::vector<SDL_Vertex>& out, std::vector<int>& outIndices, int base) const;

  CachedText* Text(std::string_view utf8, const TextStyle& s);
};

}  // namespace host::sdl
