#pragma once
// TextMeasure: how wide a run of text is and how tall a line is, for the label's overflow and
// wrapping. Headless it estimates from fixed advances (a wide glyph for Hangul, kana and CJK
// ideographs, a narrow one for a space, a middle one for the rest); the window build installs
// the font metrics of its text renderer, so labels lay out as they are drawn. Text is UTF-8;
// sizes are in the label's units (virtual pixels of the UI root).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace host {

class TextMeasure {
 public:
  struct Metrics {
    // Advance of the whole run at `fontSize`, without a trailing outline.
    std::function<float(std::string_view text, std::string_view font, int fontSize)> width;
    // Distance from one baseline to the next at `fontSize`.
    std::function<float(std::string_view font, int fontSize)> lineHeight;
  };

  static float Width(std::string_view text, std::string_view font, int fontSize);
  static float LineHeight(std::string_view font, int fontSize);

  // Replaces the metrics; an empty function keeps the estimate for that measure.
  static void Install(Metrics metrics);
  // Back to the fixed-advance estimate.
  static void Reset();
  // Moves with every Install and Reset, so a measure kept by a label is known to be stale.
  static std::uint64_t generation();

  // The estimate itself.
  static float EstimateWidth(std::string_view text, int fontSize);
  // Decodes one code point from `text` at `i` and moves `i` past it (a bad byte reads as U+FFFD).
  static char32_t NextCodePoint(std::string_view text, std::size_t& i);
  // True for the scripts that break between any two characters (Hangul, kana, CJK ideographs).
  static bool IsWide(char32_t c);
};

}  // namespace host
