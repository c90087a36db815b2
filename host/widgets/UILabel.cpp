#include "host/widgets/UILabel.h"

#include <cmath>
#include <limits>

#include "host/widgets/TextMeasure.h"

namespace host {
namespace {

// A run that wrapping keeps whole: a word, a run of spaces, or one wide character.
struct Token {
  std::string_view text;
  bool space = false;
};

// Tokens cover the input without gaps: "ab  c" gives "ab", two spaces and "c", while two Hangul
// syllables give two tokens and so may part at a line end.
std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t start = i;
    std::size_t next = i;
    const char32_t c = TextMeasure::NextCodePoint(s, next);
    if (c == U' ') {
      while (i < s.size() && s[i] == ' ') ++i;
      out.push_back({s.substr(start, i - start), true});
    } else if (TextMeasure::IsWide(c)) {
      i = next;
      out.push_back({s.substr(start, i - start), false});
    } else {
      while (i < s.size()) {
        std::size_t j = i;
        const char32_t d = TextMeasure::NextCodePoint(s, j);
        if (d == U' ' || TextMeasure::IsWide(d)) break;
        i = j;
      }
      out.push_back({s.substr(start, i - start), false});
    }
  }
  return out;
}

// Wraps one paragraph; `fits` turns false when a word alone is wider than the line and is kept
// whole (breakWords false).
void WrapParagraph(std::string_view para, float width, std::string_view font, int size, bool breakWords,
                   std::vector<std::string>& out, bool& fits) {
  std::string line;
  // Held back until a word follows on the same line; spaces at the start or end of a line are thus
  // dropped.
  std::string spaces;
  auto widthOf = [&](std::string_view s) { return TextMeasure::Width(s, font, size); };
  for (const Token& t : Tokenize(para)) {
    if (t.space) {
      spaces += t.text;
      continue;
    }
    std::string candidate = line.empty() ? std::string(t.text) : line + spaces + std::string(t.text);
    spaces.clear();
    if (widthOf(candidate) <= width) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) {
      out.push_back(line);
      line.clear();
    }
    if (widthOf(t.text) <= width) {
      line = std::string(t.text);
      continue;
    }
    if (!breakWords) {
      fits = false;
      line = std::string(t.text);
      continue;
    }
    // Break the word between characters.
    for (std::size_t i = 0; i < t.text.size();) {
      std::size_t j = i;
      TextMeasure::NextCodePoint(t.text, j);
      std::string more = line + std::string(t.text.substr(i, j - i));
      // The empty check puts a character wider than the line on a line of its own without pushing
      // an empty one before it. The last piece stays open, so the next word can join it.
      if (!line.empty() && widthOf(more) > width) {
        out.push_back(line);
        line = std::string(t.text.substr(i, j - i));
      } else {
        line = std::move(more);
      }
      i = j;
    }
  }
  // Pushed even when empty, so a blank paragraph still takes a line.
  out.push_back(line);
}

std::vector<std::string> WrapText(std::string_view text, float width, std::string_view font, int size, bool breakWords,
                                  bool& fits) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Empty text gives one empty line, and so does what follows a trailing newline.
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view para =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    WrapParagraph(para, width, font, size, breakWords, out, fits);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace

void UILabel::MarkChanged() {
  Touch();
  // The layout runs in the late pass of the frame that changed it.
  SetLateUpdating(true);
  dirty_ = true;
  changed_ = true;
  customGlyphs_ = false;
}

void UILabel::SetText(std::string text) {
  // Setting the same text again keeps the layout and the custom glyphs.
  if (text == text_) return;
  text_ = std::move(text);
  MarkChanged();
  Process();
}
void UILabel::SetFont(std::string font) {
  font_ = std::move(font);
  MarkChanged();
}
void UILabel::SetFontSize(int size) {
  fontSize_ = std::max(1, size);
  MarkChanged();
}
void UILabel::SetOverflow(Overflow overflow) {
  overflow_ = overflow;
  MarkChanged();
}
void UILabel::SetMaxLineCount(int lines) {
  maxLineCount_ = std::max(0, lines);
  MarkChanged();
}
void UILabel::SetSpacingY(float spacing) {
  spacingY_ = spacing;
  MarkChanged();
}

void UILabel::SetAlignment(Alignment a) { Assign(alignment_, a); }

void UILabel::SetOutline(bool on, Color color, float width) {
  const bool same = on == outline_ && color.r == outlineColor_.r && color.g == outlineColor_.g &&
                    color.b == outlineColor_.b && color.a == outlineColor_.a && width == outlineWidth_;
  outline_ = on, outlineColor_ = color, outlineWidth_ = width;
  if (!same) Touch();
}

void UILabel::OnResize() {
  // Process itself sets the size in the two Resize modes; marking that as a change would make each
  // layout call for another.
  if (!processing_) MarkChanged();
}

void UILabel::LateUpdate() {
  UIWidget::LateUpdate();
  Process();
}

const std::vector<std::string>& UILabel::lines() const {
  Process();
  return lines_;
}

std::string UILabel::processedText() const {
  Process();
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) out += '\n';
    out += lines_[i];
  }
  return out;
}

int UILabel::finalFontSize() const {
  Process();
  return finalSize_;
}

Vector2 UILabel::printedSize() const {
  Process();
  return printed_;
}

float UILabel::linePitch() const {
  // Asked for every label on every frame; the font only changes through a new layout.
  const int size = finalFontSize();
  if (lineHeightSize_ != size || lineHeightMeasures_ != TextMeasure::generation()) {
    lineHeight_ = TextMeasure::LineHeight(font_, size);
    lineHeightSize_ = size;
    lineHeightMeasures_ = TextMeasure::generation();
  }
  return lineHeight_ + spacingY_;
}

std::vector<std::string> UILabel::Wrap(std::string_view text, float width) const {
  bool fits = true;
  // Wraps at the set font size, not the shrunk one, and leaves the label's own lines alone.
  return WrapText(text, width, font_, fontSize_, true, fits);
}

void UILabel::Process() const {
  if (!dirty_ || processing_) return;
  processing_ = true;
  dirty_ = false;
  lineHeightSize_ = 0;  // the font may be another
  auto measure = [&](const std::vector<std::string>& lines, int size) {
    float w = 0;
    for (const auto& l : lines) w = std::max(w, TextMeasure::Width(l, font_, size));
    const float lh = TextMeasure::LineHeight(font_, size);
    const float h = lines.empty() ? 0 : float(lines.size()) * lh + float(lines.size() - 1) * spacingY_;
    return Vector2{w, h};
  };
  const float W = float(width()), H = float(height());
  bool fits = true;
  finalSize_ = fontSize_;
  switch (overflow_) {
    case Overflow::ResizeFreely: {
      lines_ = WrapText(text_, std::numeric_limits<float>::infinity(), font_, fontSize_, false, fits);
      printed_ = measure(lines_, fontSize_);
      const_cast<UILabel*>(this)->SetDimensions(int(std::ceil(printed_.x)), int(std::ceil(printed_.y)));
      break;
    }
    case Overflow::ResizeHeight: {
      lines_ = WrapText(text_, W, font_, fontSize_, true, fits);
      if (maxLineCount_ > 0 && int(lines_.size()) > maxLineCount_) lines_.resize(std::size_t(maxLineCount_));
      printed_ = measure(lines_, fontSize_);
      const_cast<UILabel*>(this)->SetHeight(int(std::ceil(printed_.y)));
      break;
    }
    case Overflow::ClampContent: {
      lines_ = WrapText(text_, W, font_, fontSize_, true, fits);
      const float pitch = TextMeasure::LineHeight(font_, fontSize_) + spacingY_;
      std::size_t keep = pitch > 0 ? std::size_t(std::max(0.f, std::floor((H + spacingY_) / pitch + 1e-4f))) : 0;
      if (maxLineCount_ > 0) keep = std::min(keep, std::size_t(maxLineCount_));
      if (lines_.size() > keep) lines_.resize(keep);
      printed_ = measure(lines_, fontSize_);
      break;
    }
    case Overflow::ShrinkContent: {
      for (int size = fontSize_; size >= 1; --size) {
        fits = true;
        lines_ = WrapText(text_, W, font_, size, false, fits);
        printed_ = measure(lines_, size);
        finalSize_ = size;
        const bool linesOk = maxLineCount_ == 0 || int(lines_.size()) <= maxLineCount_;
        if (fits && linesOk && printed_.x <= W + 1e-3f && printed_.y <= H + 1e-3f) break;
      }
      break;
    }
  }
  processing_ = false;
}

std::string UILabel::FormatNumber(long long value) {
  const bool negative = value < 0;
  // Through unsigned, so the smallest value has a magnitude too.
  unsigned long long magnitude =
      negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Counts from the right: 1234567 has n = 7, so commas go before i = 1 and i = 4.
    if (i && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

const std::vector<UILabel::Glyph>& UILabel::RebuildGlyphs() {
  Process();
  glyphs_.clear();
  customGlyphs_ = false;
  Touch();
  const Rect r = localRect();
  const int size = finalSize_;
  const float pitch = linePitch();
  const float lineHeight = TextMeasure::LineHeight(font_, size);
  const float top = r.y + r.height - (r.height - printed_.y) / 2;
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    const std::string& line = lines_[li];
    const float lw = TextMeasure::Width(line, font_, size);
    float x = alignment_ == Alignment::Left    ? r.x
              : alignment_ == Alignment::Right ? r.x + r.width - lw
                                               : r.x + (r.width - lw) / 2;
    const float baseline = top - float(li) * pitch - 0.8f * lineHeight;
    float before = 0;
    for (std::size_t i = 0; i < line.size();) {
      const std::size_t start = i;
      const char32_t c = TextMeasure::NextCodePoint(line, i);
      const float after = TextMeasure::Width(std::string_view(line).substr(0, i), font_, size);
      if (c != U' ') {
        Glyph g;
        g.text = line.substr(start, i - start);
        const float x0 = x + before, x1 = x + after;
        const float y0 = baseline - 0.2f * float(size), y1 = baseline + 0.8f * float(size);
        g.v[0] = {x0, y0, 0};
        g.v[1] = {x0, y1, 0};
        g.v[2] = {x1, y1, 0};
        g.v[3] = {x1, y0, 0};
        g.baseline = baseline;
        glyphs_.push_back(std::move(g));
      }
      before = after;
    }
  }
  return glyphs_;
}

Rect UILabel::textBounds() const {
  // Works on the quads last built or set and does not run Process; with none it gives a zero
  // rectangle.
  if (glyphs_.empty()) return {};
  float x0 = glyphs_[0].v[0].x, x1 = x0, y0 = glyphs_[0].v[0].y, y1 = y0;
  for (const Glyph& g : glyphs_)
    for (const Vector3& v : g.v) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

void UILabel::SetGlyphs(std::vector<Glyph> glyphs) {
  glyphs_ = std::move(glyphs);
  customGlyphs_ = true;
  Touch();
}

bool UILabel::FillDrawItem(DrawItem& item) const {
  Process();
  // Tested on the text, because wrapping empty text can still leave one empty line.
  if (text_.empty()) return false;
  item.kind = DrawItem::Kind::Label;
  item.lines = lines_;
  item.font = font_;
  item.fontSize = finalSize_;
  item.lineHeight = linePitch();
  item.alignment = alignment_;
  item.outline = outline_;
  item.outlineColor = outlineColor_;
  item.outlineWidth = outlineWidth_;
  return true;
}

}  // namespace host
