#pragma once
// Renderer: draws the scene's view components, and anything else through its drawing calls, into a
// window or an offscreen surface.
//
// DrawScene paints the background, then each counting camera from the lowest depth up (the play
// field, then the UI). Inside one camera every component it sees is drawn back to front: sorting
// layer ("Default" first, then the layers given to SetSortingLayers), then sorting order (higher in
// front), then world z (nearer the viewer, smaller z, in front), then creation order. Drawn are
// sprite renderers (sprite book frame, colour and alpha, flip, z rotation, sliced at their size;
// within a pixel or so of the frame's own size they are drawn at it, on whole pixels; normal or
// additive), meshes (vertex colours, or a sprite's picture repeating along u; both sides), line
// renderers, lightning bolts (jagged, redrawn at every Trigger; they replace the line renderer on
// their object) and particle systems (worked out from the emitter's state with the drawing's own
// random source, never the game's: start delay, sheet frames, size and opacity curves, additive or
// normal; see EffectDraw). A sprite mask cuts the sprites that interact with masks: one visible
// outside masks loses the mask's screen rectangle, one visible inside keeps only what the masks
// cover; a mask with a custom range reaches only those whose sorting order lies in it. Sprites
// without a mask interaction are never cut. After a camera's components come the drawers added for
// that camera (the UI toolkit draws its widgets that way).
//
// Coordinates of the drawing calls are screen pixels with the origin at the lower left, as Screen
// and Camera use; the renderer keeps Screen's size equal to its output size. An offscreen renderer
// uses SDL's software renderer and needs no display; a window's renderer is accelerated when a GPU
// is present. Without one, the window's frame is drawn as offscreen and each Present copies onto
// the window and shows only the rectangles that changed since the last (all of it after a size
// change, an Invalidate or drawing outside a frame). The board's sprites are painted at the size
// a cell has on this output (repainted when the size changes by more than 15 %). Draw on the frame
// thread only.
//
// With the software renderer, a frame is one list: every camera's components and the calls its
// drawers make during the frame (held, then drawn in order). Sprites, meshes, effects and drawers'
// calls that stayed the same for a few frames (the floor, pieces at rest, widgets that did not
// change) are kept with the background in a layer that each frame starts from; the rest is drawn over it.
// A kept one that changes, moves, goes or gets something new drawn beneath it (or a new output
// size, or a repainted book) has the layer drawn anew. Into a frame of its own (offscreen, or a
// window without a GPU), a frame whose list differs from the last one's in a few places is drawn
// only there, from the layer (an effect or mesh changes only around its pieces); draws that a cut
// would change (turned other than by quarter turns, additive or nine-piece copies) are drawn there
// whole. Every frame shows what a redraw from nothing would. Into a frame of its own, untinted
// sprites at their own size are blitted straight from run-length copies of their pictures;
// pictures turned by quarter turns or flipped are turned once and kept, and tinted copies are
// blended by TintedBlit.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Math.h"
#include "host/sdl/TextStyle.h"
#include "host/view/BlendMode.h"

namespace host {
class Camera;
}

namespace host::sdl {

class FontBook;
class SpriteBook;
struct GlyphBox;
struct SpriteFrame;

struct SpriteStyle {
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  float rotation = 0;  // degrees, counter-clockwise, about the rectangle's centre
  // A sliced sprite's borders are drawn at this many pixels per picture pixel.
  float borderScale = 1;
  BlendMode blend = BlendMode::Normal;
};

// One vertex of DrawTriangles: screen pixels and a colour.
struct ScreenVertex {
  Vector2 position;
  Color color = Color::white();
};

class Renderer {
 public:
  // Called after the scene components of each camera.
  using Drawer = std::function<void(Renderer&, const Camera&)>;

  // A renderer drawing into a width x height surface in memory with the software renderer.
  // Builds the sprite book and opens the fonts; null with a log line when either fails.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int width() const;
  int height() const;
  // "software" or the accelerated driver's name.
  std::string driverName() const;

  // The whole frame: background, every camera, the drawers.
  void DrawScene();
  // The whole frame unless it would look exactly as the frame the last call drew: every drawing
  // call the same, with the same arguments and in the same order, at the same output size. It
  // runs the frame's drawing once without drawing to tell (a cheap pass), and draws when anything
  // differs; true when it drew, and a Present is then due. A window idles this way: nothing drawn
  // and nothing presented while the board waits. DrawScene, a size change and Invalidate make the
  // next call draw.
  bool DrawSceneIfChanged();
  // The output no longer shows the last frame (the window was uncovered, say): draw the next.
  void Invalidate();
  // Frames drawn (DrawScene and DrawSceneIfChanged when it drew), for tests and benchmarks.
  std::uint64_t drawnFrames() const;
  // Shows what was drawn (windows only; offscreen it does nothing).
  void Present();

  // Drawing calls, usable from drawers and between frames.
  // A sprite from the book filling the rectangle; a sliced sprite keeps its borders unscaled. An
  // unknown name draws the placeholder with the name written over it.
  void DrawSprite(std::string_view name, Rect rect, const SpriteStyle& style = {});
  // The same with the frame spriteBook() found for `name` (good while its buildId stays).
  void DrawSprite(const SpriteFrame& frame, std::string_view name, Rect rect, const SpriteStyle& style = {});
  // Part of a sprite (stretched, not sliced) over a quad given by its corners in pixels (lower
  // left, upper left, upper right, lower right): the polygon `fan`, in fractions of the quad (0..1
  // across from its left, 0..1 up from its bottom), drawn as triangles from its first point, which
  // must see the whole outline (a convex polygon, or a clock wipe from its hub). Flips mirror the
  // picture inside the quad; the style's rotation is not used (the quad carries it).
  void DrawSpriteFan(std::string_view name, const Vector2 (&quad)[4], const std::vector<Vector2>& fan,
                     const SpriteStyle& style = {});
  // Text aligned in the rectangle (horizontally by the style, vertically centred), turned by the
  // style's rotation about the rectangle's centre.
  void DrawText(std::string_view utf8, Rect rect, const TextStyle& style);
  // Width and height of the text in pixels.
  Vector2 MeasureText(std::string_view utf8, const TextStyle& style);
  // Each character's advance box (pixels from the text's left edge) for bent labels.
  std::vector<GlyphBox> LayoutGlyphs(std::string_view utf8, const TextStyle& style);
  // Untextured triangles, three indices each; out-of-range indices drop the call with a log line.
  void DrawTriangles(const std::vector<ScreenVertex>& vertices, const std::vector<int>& indices);
  // A polyline of the given width in pixels, its colour running from `from` to `to`.
  void DrawLine(const std::vector<Vector2>& points, float width, Color from, Color to);

  // Later drawing calls touch only the pixels inside the rectangle (pixels, origin lower left, edges
  // rounded to whole pixels); ClearClip lifts it. DrawScene starts every frame unclipped.
  void SetClip(Rect rect);
  void ClearClip();

  // A drawer's run of calls that a later frame may take again whole. Calls made between
  // BeginCalls and EndCalls (inside a drawer, one run per owner) are held as the owner's run;
  // RepeatCalls, in place of the calls, makes that run again when the owner knows they would be
  // the same: true when the renderer still holds it at this place of the frame (it ran in the last
  // frame's list, at the same place and clip, with the same output and book), false when the
  // calls must be made.
  void BeginCalls(const void* owner);
  void EndCalls(const void* owner);
  bool RepeatCalls(const void* owner);

  std::uint64_t AddDrawer(Drawer drawer);
  void RemoveDrawer(std::uint64_t token);
  // Sorting layers after "Default", back to front; unknown layer names sort as "Default".
  void SetSortingLayers(std::vector<std::string> names);

  // What was drawn: the colour at a pixel (origin lower left), the whole frame as RGB rows top
  // to bottom, and the frame written as a JPEG or a BMP (false with a log line on failure).
  Color PixelAt(int x, int y);
  std::vector<std::uint8_t> ReadRgb();
  bool SaveJpeg(const std::filesystem::path& file, int quality = 90);
  // The frame written as an uncompressed BMP (false with a log line on failure).
  bool SaveBmp(const std::filesystem::path& file);

  SpriteBook& spriteBook();
  FontBook& fontBook();

  // The window build only: the window's own renderer (an SDL_Renderer) and a size change.
  static std::unique_ptr<Renderer> CreateForWindow(void* sdlRenderer);
  // A window (an SDL_Window) drawn with the software renderer into a frame of its size, as
  // offscreen; Present copies what changed onto the window's surface and shows only that.
  static std::unique_ptr<Renderer> CreateForWindowSurface(void* sdlWindow);
  void OutputResized();

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  void DrawAll();
  void Collect(const Camera& camera, float ppu);
  // The first camera starts the frame (background, or the kept layer of what has not changed).
  void DrawCamera(const Camera& camera, bool first);
  void LabelPlaceholder(std::string_view name, Rect rect);
  std::unique_ptr<Impl> impl_;
};

}  // namespace host::sdl
