#pragma once
// WidgetDrawer: draws the user interface's widgets through a Renderer, on the UI camera, and gives
// the widgets the renderer's measures.
//
// While one lives, after the UI camera's own components the renderer draws UIDrawList::Collect()'s
// items back to front:
//   - each item only inside its panels' clip rectangle, and never inside its cut-out holes (a
//     dimmer with a hole leaves what lies under the hole as it was);
//   - colour fills as the item's quad in its colour;
//   - sprites from the sprite book in the item's colour and final alpha, turned and flipped with
//     their quad; sliced ones keep their borders at the picture's size times the UI's pixels per
//     unit; filled ones show their fill amount: Horizontal from the left (inverted: from the
//     right), Vertical from the bottom (inverted: from the top), Radial90 a wipe about the lower
//     left corner starting at the left edge, Radial180 about the middle of the bottom edge from
//     the left, Radial360 about the centre from the top, all clockwise (inverted: anticlockwise);
//   - labels line by line at their laid-out font size in pixels, the block centred in the quad and
//     each line placed by the alignment, with the outline; bent labels glyph by glyph, each in its
//     own quad and turned with it. Labels are not turned with their quad.
// It also installs TextMeasure with the fonts' own metrics (so labels wrap and shrink as they are
// drawn) and UISprite's size lookup with the sprite book's picture sizes, and takes both back
// when it goes. One at a time; it must not outlive its renderer.

#include <cstdint>
#include <string>
#include <vector>

#include "host/widgets/UIDrawList.h"

namespace host::sdl {

class Renderer;
struct SpriteFrame;

class WidgetDrawer {
 public:
  explicit WidgetDrawer(Renderer& renderer);
  ~WidgetDrawer();
  WidgetDrawer(const WidgetDrawer&) = delete;
  WidgetDrawer& operator=(const WidgetDrawer&) = delete;

  // Draws the given items as above (the drawer calls it with this frame's list).
  static void Draw(Renderer& renderer, const std::vector<DrawItem>& items);

  // A sprite's frame as found for an item's place in the list, kept while the name and the book's
  // build stay (sliced sprites also keep their picture's own width).
  struct Found {
    std::string name;
    std::uint64_t build = 0;
    const SpriteFrame* frame = nullptr;
    float natural = 0;
  };

  // A call to the renderer as the last drawn list made it.
  struct Made;

 private:
  // Last list's calls, by the first call of each item, for the items that read as they did.
  struct Last {
    const UIDrawList::Kept* kept;
    const std::vector<Made>* last;
    const std::vector<std::uint32_t>* lastFirst;
    std::vector<std::uint32_t>* first;
  };
  static void Draw(Renderer& renderer, const std::vector<DrawItem>& items, std::vector<Found>* found,
                   std::vector<Made>* made, const Last* last);
  // This frame's list; while it stays as it was, the last frame's calls are made again.
  void DrawKept(Renderer& renderer);

  Renderer& renderer_;
  std::uint64_t token_ = 0;
  std::vector<DrawItem> items_;  // kept between frames to reuse their storage
  UIDrawList::Kept kept_;
  std::vector<Found> found_;  // by place in items_
  std::vector<Made> made_, lastMade_;
  std::vector<std::uint32_t> first_, lastFirst_;  // by item: its first call in made_ (one more at the end)
  bool madeValid_ = false;
  int madeWidth_ = 0, madeHeight_ = 0;
  std::uint64_t madeBuild_ = 0;
};

}  // namespace host::sdl
