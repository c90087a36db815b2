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

#include <string>
#include <vector>

#include "host/core/Math.h"

namespace host {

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
  // Every item to draw this frame, back to front.
  static std::vector<DrawItem> Collect();
  // The same into a list kept by the caller, to reuse its storage.
  static void Collect(std::vector<DrawItem>& out);
  // Each widget's place and alpha are kept between collects while nothing they follow from
  // changed; after Forget the next collect works every one out again.
  static void Forget();
};

}  // namespace host
