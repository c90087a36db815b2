#include "host/widgets/TextMeasure.h"

namespace host {
namespace {

TextMeasure::Metrics& Installed() {
  static TextMeasure::Metrics metrics;
  return metrics;
}

std::uint64_t& Generation() {
  static std::uint64_t generation = 1;
  return generation;
}

}  // namespace

// Needs i < s.size(). A lead byte of 0xC0 or more tells how many bytes follow: E2 82 AC builds up
// 2, then 0x82, then 0x20AC. On a broken sequence i stays at the byte that did not fit, so that
// byte is decoded afresh by the next call.
char32_t TextMeasure::NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t c = b & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

bool TextMeasure::IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60);
}

float TextMeasure::EstimateWidth(std::string_view text, int fontSize) {
  float w = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    w += c == U' ' ? 0.3f : IsWide(c) ? 1.f : 0.55f;
  }
  return w * float(fontSize);
}

float TextMeasure::Width(std::string_view text, std::string_view font, int fontSize) {
  const auto& m = Installed();
  return m.width ? m.width(text, font, fontSize) : EstimateWidth(text, fontSize);
}

float TextMeasure::LineHeight(std::string_view font, int fontSize) {
  const auto& m = Installed();
  return m.lineHeight ? m.lineHeight(font, fontSize) : float(fontSize);
}

void TextMeasure::Install(Metrics metrics) {
  Installed() = std::move(metrics);
  ++Generation();
}

void TextMeasure::Reset() {
  Installed() = {};
  ++Generation();
}

std::uint64_t TextMeasure::generation() { return Generation(); }

}  // namespace host
