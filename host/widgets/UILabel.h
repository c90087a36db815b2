#pragma once
// UILabel: a widget that prints text in a named font, size and colour, with an optional outline.
//
// Overflow decides what happens when the text does not fit the rectangle:
//   ShrinkContent  wraps at the width and lowers the font size until the text fits the rectangle
//                  (and maxLineCount); the size never grows above fontSize;
//   ClampContent   wraps at the width and drops the lines that do not fit the height;
//   ResizeFreely   does not wrap; the rectangle takes the text's size;
//   ResizeHeight   wraps at the width; the height takes the text's height.
// Wrapping breaks at spaces and between any two Hangul, kana or CJK characters; a word wider than
// the line is broken between characters (ShrinkContent shrinks instead). '\n' starts a new line.
// maxLineCount 0 means no limit. Widths come from TextMeasure (the window build's font metrics).
// Layout is redone when the text, font, size, overflow or rectangle changes.
//
// Glyphs: RebuildGlyphs lays out one quad per visible character (lower left, upper left, upper
// right, lower right, in local units) with its baseline, from the lines as drawn; an effect that
// bends text (along an arc) changes the quads and hands them back with SetGlyphs, and the label is
// then drawn glyph by glyph until its text, font, size or rectangle changes. havePropertiesChanged
// tells such an effect when to bend again.
//
// Numbers are shown with FormatNumber: thousands separated by "," whatever the language or
// locale ("1,234", "-12,345,678").

#include <string>
#include <vector>

#include "host/widgets/UIWidget.h"

namespace host {

class UILabel : public UIWidget {
 public:
  enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  using Alignment = DrawItem::Alignment;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::string& font() const { return font_; }
  void SetFont(std::string font);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  Overflow overflow() const { return overflow_; }
  void SetOverflow(Overflow overflow);
  int maxLineCount() const { return maxLineCount_; }
  void SetMaxLineCount(int lines);
  float spacingY() const { return spacingY_; }
  void SetSpacingY(float spacing);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a);

  bool outline() const { return outline_; }
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutline(bool on, Color color = Color::black(), float width = 2);

  // The laid-out text: lines as printed, the size used and the printed extent in units.
  const std::vector<std::string>& lines() const;
  std::string processedText() const;
  int finalFontSize() const;
  Vector2 printedSize() const;
  // Line pitch at the final size, spacing included.
  float linePitch() const;

  // Lines of `text` wrapped at `width` with this label's font and size.
  std::vector<std::string> Wrap(std::string_view text, float width) const;

  struct Glyph {
    std::string text;  // one character, UTF-8
    Vector3 v[4];      // lower left, upper left, upper right, lower right
    float baseline = 0;
  };
  // The flat quads of the visible characters, built afresh (handed-back quads are dropped).
  const std::vector<Glyph>& RebuildGlyphs();
  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  // x, y, width and height of the flat glyphs together, in local units.
  Rect textBounds() const;
  // Hands changed quads back: they are drawn as given.
  void SetGlyphs(std::vector<Glyph> glyphs);
  bool hasCustomGlyphs() const { return customGlyphs_; }
  bool havePropertiesChanged() const { return changed_; }
  void ClearPropertiesChanged() { changed_ = false; }

  static std::string FormatNumber(long long value);

  bool FillDrawItem(DrawItem& item) const override;
  void LateUpdate() override;

 protected:
  void OnResize() override;

 private:
  void MarkChanged();
  void Process() const;

  std::string text_;
  std::string font_;
  int fontSize_ = 20;
  Overflow overflow_ = Overflow::ShrinkContent;
  int maxLineCount_ = 0;
  float spacingY_ = 0;
  Alignment alignment_ = Alignment::Center;
  bool outline_ = false;
  Color outlineColor_ = Color::black();
  float outlineWidth_ = 2;

  std::vector<Glyph> glyphs_;
  bool customGlyphs_ = false;
  bool changed_ = true;
  mutable bool dirty_ = true;
  mutable bool processing_ = false;
  mutable std::vector<std::string> lines_;
  mutable int finalSize_ = 20;
  mutable Vector2 printed_{};
  // The font's line height at finalSize_, while the measures stay those it was asked of.
  mutable float lineHeight_ = 0;
  mutable int lineHeightSize_ = 0;
  mutable std::uint64_t lineHeightMeasures_ = 0;
};

}  // namespace host
