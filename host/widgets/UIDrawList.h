#pragma once
// UIDrawList: what a renderer needs to draw the user interface, with no drawing of its own.
//
// Collect() walks every enabled, visible widget (a sprite, a label, or a plain widget marked as a
// colour fill) in draw order: panels by depth, then the widgets of each panel by depth, then by the
// order they were enabled (later on top). Each item carries its quad, colour and alpha (the widget's
// colour with its final alpha, panel alpha included), the clip rectangle of its panels and, for
// sprites and labels, what to draw inside the quad. Positions are given twice: in world units and
// in screen pixels through the UI camera (origin at the lower left, as Screen and Input use); with
// no UI camera the screen corners are zero. Quads follow rotation: the renderer draws the quad
// as given (lower left, upper left, upper right, lower right) and turns the content with it.
//
// Widgets whose final alpha is 0, or whose quad lies wholly outside their clip, are left out.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Math.h"

namespace host {

class Camera;
class UIWidget;

struct DrawItem {
  enum class Kind { Fill, Sprite, Label };
  enum class SpriteType { Simple, Sliced, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  enum class Alignment { Left, Center, Right };

  Kind kind = Kind::Fill;
  const UIWidget* widget = nullptr;
  int panelDepth = 0;
  int depth = 0;

  Vector3 world[4];   // lower left, upper left, upper right, lower right
  Vector2 screen[4];  // the same corners in pixels
  Color color;        // alpha is the widget's final alpha times its colour's alpha
  bool clipped = false;
  Rect clip;  // pixels, when clipped
  // Pixels per widget unit along the quad's height (text and slice borders scale by it).
  float pixelsPerUnit = 1;

  // Sprite.
  std::string spriteName;
  SpriteType spriteType = SpriteType::Simple;
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount = 1;
  bool invertFill = false;
  bool flipX = false, flipY = false;

  // Label: the laid-out lines, font and size after shrinking, outline. The block of lines is
  // centred vertically in the quad; each line is placed across by the alignment.
  std::vector<std::string> lines;
  std::string font;
  int fontSize = 0;
  float lineHeight = 0;  // widget units from one baseline to the next, spacing included
  Alignment alignment = Alignment::Left;
  bool outline = false;
  Color outlineColor = Color::black();
  float outlineWidth = 0;  // widget units
  // A label whose glyph quads were handed back (bent text): draw each glyph in its own quad
  // (lower left, upper left, upper right, lower right, in pixels) instead of the lines.
  struct Glyph {
    std::string text;
    Vector2 screen[4];
  };
  std::vector<Glyph> glyphs;

  // Holes cut through this item (a dimmer with cut-outs): screen rectangles drawn clear and
  // letting the pointer through.
  std::vector<Rect> holes;
};

class UIDrawList {
 public:
  // What a caller's own list was last collected from.
  class Kept {
   public:
    // The next collect into the list works it out in full.
    void Clear() { valid_ = false; }
    // True when the list's item reads exactly as the one the collect before left in its place.
    bool Unchanged(std::size_t item) const { return item < same_.size() && same_[item]; }

   private:
    friend class UIDrawList;
    bool valid_ = false;
    std::uint64_t changes_ = 0, alphas_ = 0, panels_ = 0, generation_ = 0, view_ = 0, measures_ = 0, forgets_ = 0;
    std::size_t items_ = 0, cutouts_ = 0;
    bool cut_ = false;  // some item is cut by cut-outs
    // Every enabled widget in the registry's order, with its transform's stamp (0 while inactive).
    std::vector<std::pair<const UIWidget*, std::uint64_t>> widgets_;
    // Per item: the version of the widget it was filled from.
    std::vector<std::uint64_t> versions_;
    std::vector<char> same_;
  };

  // Every item to draw this frame, back to front.
  static std::vector<DrawItem> Collect();
  // The same into a list kept by the caller, to reuse its storage.
  static void Collect(std::vector<DrawItem>& out);
  // The same into a list that only this caller fills, with `kept` for it: false when nothing under
  // the interface changed since the last call (no widget, panel or cut-out set to another value,
  // come or gone, moved, nor the UI camera's view) and `out` is left as it was. Items of widgets
  // that did not change keep what they were filled with.
  static bool Collect(std::vector<DrawItem>& out, Kept& kept);
  // Each widget's place and alpha are kept between collects while nothing they follow from
  // changed; after Forget the next collect works every one out again (kept lists too).
  static void Forget();

 private:
  static void Fill(std::vector<DrawItem>& out, const Camera* camera, std::uint64_t view, Kept* kept);
};

}  // namespace host
