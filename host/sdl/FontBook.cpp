#include "host/sdl/FontBook.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "host/core/Log.h"

namespace host::sdl {
namespace {

struct FaceFile {
  const char* file;
  bool cjk;
};
// Indexed by the numeric value of FontBook::Face, so the order must follow that enum.
constexpr FaceFile kFaces[] = {
    {"DejaVuSans.ttf", false},
    {"DejaVuSans-Bold.ttf", false},
    {"NotoSansCJK-Regular.ttc", true},
    {"NotoSansCJK-Bold.ttc", true},
};

// One stretch of text drawn with one face.
struct Run {
  FontBook::Face face;
  std::string utf8;
  std::vector<char32_t> codepoints;
};

// Packs six bits into each trailing byte: U+00E9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

SDL_Color ToSdl(Color c) {
  // Rounds to the nearest step, so 0.5 gives 127.5 and then 128. Alpha stays at 255 because Over
  // applies the style's transparency.
  auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

// Draws a rendered surface over the image at x, y, with the text's alpha scaled by `alpha`.
void Over(TextImage& img, SDL_Surface* s, int x0, int y0, float alpha) {
  // A failed render arrives as null and simply draws nothing.
  if (!s) return;
  // RGBA32 fixes the byte order as R, G, B, A on any platform, so sp[3] below is alpha.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return;
  for (int y = 0; y < conv->h; ++y) {
    const int dy = y0 + y;
    if (dy < 0 || dy >= img.height) continue;
    // Rows are stepped by pitch, which may include padding beyond width times 4.
    const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::ptrdiff_t>(y) * conv->pitch;
    for (int x = 0; x < conv->w; ++x) {
      const int dx = x0 + x;
      if (dx < 0 || dx >= img.width) continue;
      const std::uint8_t* sp = row + x * 4;
      const float sa = sp[3] / 255.f * alpha;
      if (sa <= 0) continue;
      std::uint8_t* dp = &img.rgba[(static_cast<std::size_t>(dy) * img.width + dx) * 4];
      const float da = dp[3] / 255.f;
      // Source-over blending for straight alpha. White at sa 0.5 over opaque black gives oa 1 and
      // v = 255 * 0.5 / 1 = 127.5, stored as 128. The division is sound because sa is above zero
      // here.
      const float oa = sa + da * (1 - sa);
      for (int k = 0; k < 3; ++k) {
        const float v = (sp[k] * sa + dp[k] * da * (1 - sa)) / oa;
        dp[k] = static_cast<std::uint8_t>(std::lround(std::min(v, 255.f)));
      }
      dp[3] = static_cast<std::uint8_t>(std::lround(oa * 255.f));
    }
  }
  SDL_FreeSurface(conv);
}

}  // namespace

FontBook::FontBook() {
  if (TTF_Init() != 0) Log::Error(std::string("FontBook: ") + TTF_GetError());
}

FontBook::~FontBook() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  for (auto& face : shared_)
    for (Shared& s : face) TTF_CloseFont(s.font);
  TTF_Quit();
}

std::size_t FontBook::openFonts() const {
  std::size_t n = 0;
  for (const auto& [key, font] : fonts_) n += font != nullptr;
  for (const auto& face : shared_)
    for (const Shared& s : face) n += s.font != nullptr;
  return n;
}

bool FontBook::Open(const std::filesystem::path& dejavuFolder, const std::filesystem::path& notoFolder) {
  // Cleared first, so a failed second Open leaves the book closed. The loop checks that the files
  // exist; FontOf does the actual opening.
  opened_ = false;
  for (int i = 0; i < static_cast<int>(Face::Count); ++i) {
    const std::filesystem::path file = (kFaces[i].cjk ? notoFolder : dejavuFolder) / kFaces[i].file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      Log::Error("FontBook: missing font " + file.string() + " (install the Debian package " +
                 (kFaces[i].cjk ? "fonts-noto-cjk" : "fonts-dejavu-core") + ")");
      return false;
    }
    files_[i] = file;
  }
  opened_ = true;
  return true;
}

_TTF_Font* FontBook::FontOf(Face face, int size, int outline) {
  // Sizes are at most 512 and outlines 32 (Render and Measure clamp them).
  const std::uint32_t key = std::uint32_t(face) << 16 | std::uint32_t(size) << 6 | std::uint32_t(outline);
  if (key == lastKey_) return lastFont_;
  // Set on every path: a shared font answers for the last key only.
  lastKey_ = key;
  if (kFaces[static_cast<int>(face)].cjk) return lastFont_ = SharedCjk(face, size, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return lastFont_ = it->second;
  TTF_Font* font = OpenFace(face, size);
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  fonts_.emplace(key, font);
  return lastFont_ = font;
}

_TTF_Font* FontBook::OpenFace(Face face, int size) {
  const std::filesystem::path& file = files_[static_cast<int>(face)];
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, 0);
  if (!font)
    Log::Error("FontBook: cannot open " + file.string() + ": " + TTF_GetError());
  else
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

_TTF_Font* FontBook::SharedCjk(Face face, int size, int outline) {
  Shared& s = shared_[static_cast<int>(face)][outline > 0 ? 1 : 0];
  if (s.failed) return nullptr;
  if (!s.font) {
    s.font = OpenFace(face, size);
    s.failed = !s.font;
    if (s.failed) return nullptr;
    s.size = size;
  } else if (s.size != size) {
    if (TTF_SetFontSize(s.font, size) != 0) {
      Log::Error("FontBook: cannot size " + files_[static_cast<int>(face)].string() + ": " + TTF_GetError());
      s.size = 0;
      return nullptr;
    }
    s.size = size;
  }
  if (s.outline != outline) {
    TTF_SetFontOutline(s.font, outline);
    s.outline = outline;
  }
  return s.font;
}

_TTF_Font* FontBook::CoverageFont(Face face) {
  if (!kFaces[static_cast<int>(face)].cjk) return FontOf(face, 16, 0);
  Shared& s = shared_[static_cast<int>(face)][2];
  if (!s.font && !s.failed) {
    s.font = OpenFace(face, 16);
    s.failed = !s.font;
  }
  return s.font;
}

bool FontBook::IsBold(std::string_view fontName) {
  // The game's two fonts are a title face and a rounded bold face; both draw bold here.
  return fontName.find("Bold") != std::string_view::npos || fontName.find("Cafe24Ohsquare") != std::string_view::npos;
}

bool FontBook::IsCjk(char32_t c) {
  // The ranges are inclusive and decide only which face is tried first. The gap from 0x4DC0 to
  // 0x4DFF holds hexagram symbols, which start with the Latin face.
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<char32_t> FontBook::DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length, and 0 marks a byte that cannot start a sequence.
    // The mask then keeps the payload bits: E3 81 82 has length 3 and mask 0x0F, so c goes 0x3,
    // 0xC1, 0x3042.
    const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : (b & (0x7F >> len));
    bool ok = len > 0 && i + len <= s.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto n = static_cast<unsigned char>(s[i + k]);
      ok = (n & 0xC0) == 0x80;
      c = (c << 6) | (n & 0x3F);
    }
    if (!ok) {  // a broken sequence draws as the replacement character
      out.push_back(0xFFFD);
      // Skips one byte only, so a valid character right after the damage is still found. A text
      // cut off after E3 81 yields two replacement characters.
      ++i;
      continue;
    }
    out.push_back(c);
    i += len;
  }
  return out;
}

FontBook::Face FontBook::FaceFor(char32_t c, bool bold) {
  const Face latin = bold ? Face::LatinBold : Face::Latin;
  const Face cjk = bold ? Face::CjkBold : Face::Cjk;
  const Face first = IsCjk(c) ? cjk : latin;
  const Face second = first == cjk ? latin : cjk;
  if (!opened_ || c < 0x20) return first;
  TTF_Font* f = CoverageFont(first);
  if (f && TTF_GlyphIsProvided32(f, c)) return first;
  TTF_Font* g = CoverageFont(second);
  if (g && TTF_GlyphIsProvided32(g, c)) return second;
  return first;
}

bool FontBook::Covers(char32_t c, bool bold) {
  if (!opened_) return false;
  TTF_Font* f = CoverageFont(FaceFor(c, bold));
  return f && TTF_GlyphIsProvided32(f, c);
}

std::pair<int, int> FontBook::Measure(std::string_view utf8, const TextStyle& style) {
  // The sizes Render works out, without drawing: labels measure many runs while they wrap.
  if (!opened_ || utf8.empty() || style.size <= 0) return {0, 0};
  const bool bold = IsBold(style.font);
  const int size = std::clamp(style.size, 1, 512);
  const int o = std::clamp(style.outline, 0, 32);
  int ascent = 0, descent = 0, width = 0;
  std::string run;
  // Count matches no real face, so the first character always starts a run; close accepts the
  // still empty one.
  Face runFace = Face::Count;
  // Adds the finished run to the totals and empties it. False means that its font could not be
  // opened, which makes the whole measurement zero.
  auto close = [&]() -> bool {
    if (run.empty()) return true;
    TTF_Font* f = FontOf(runFace, size, 0);
    if (!f) return false;
    ascent = std::max(ascent, TTF_FontAscent(f));
    descent = std::max(descent, -TTF_FontDescent(f));
    int w = 0, h = 0;
    TTF_SizeUTF8(f, run.c_str(), &w, &h);
    width += w;
    run.clear();
    return true;
  };
  for (char32_t c : DecodeUtf8(utf8)) {
    // The layout is a single line, so line breaks become spaces; splitting text into lines is up
    // to the caller.
    if (c == '\n' || c == '\r') c = ' ';
    const Face face = FaceFor(c, bold);
    if (face != runFace && !close()) return {0, 0};
    runFace = face;
    AppendUtf8(run, c);
  }
  if (!close()) return {0, 0};
  const int w = width + 2 * o, h = ascent + descent + 2 * o;
  return w > 0 && h > 0 ? std::pair{w, h} : std::pair{0, 0};
}

int FontBook::LineSkip(std::string_view fontName, int size) {
  if (!opened_ || size <= 0) return 0;
  TTF_Font* f = FontOf(IsBold(fontName) ? Face::LatinBold : Face::Latin, std::clamp(size, 1, 512), 0);
  return f ? TTF_FontLineSkip(f) : 0;
}

TextImage FontBook::Render(std::string_view utf8, const TextStyle& style, std::vector<GlyphBox>* glyphs) {
  TextImage img;
  // Cleared before the early returns, so a reused vector never keeps boxes from an earlier text.
  if (glyphs) glyphs->clear();
  if (!opened_ || utf8.empty() || style.size <= 0) return img;
  const bool bold = IsBold(style.font);
  const int size = std::clamp(style.size, 1, 512);
  const int o = std::clamp(style.outline, 0, 32);

  std::vector<Run> runs;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == '\n' || c == '\r') c = ' ';
    const Face face = FaceFor(c, bold);
    // A run ends only where the face changes: two Latin letters, one kana and another Latin letter
    // make three runs.
    if (runs.empty() || runs.back().face != face) runs.push_back({face, {}, {}});
    AppendUtf8(runs.back().utf8, c);
    runs.back().codepoints.push_back(c);
  }

  int ascent = 0, descent = 0, width = 0;
  std::vector<int> widths;
  for (const Run& r : runs) {
    TTF_Font* f = FontOf(r.face, size, 0);
    if (!f) return img;
    ascent = std::max(ascent, TTF_FontAscent(f));
    descent = std::max(descent, -TTF_FontDescent(f));
    int w = 0, h = 0;
    TTF_SizeUTF8(f, r.utf8.c_str(), &w, &h);
    widths.push_back(w);
    width += w;
  }
  // The outline needs room on both sides, so a width of 40 with outline 2 makes an image 44 wide.
  img.width = width + 2 * o;
  img.height = ascent + descent + 2 * o;
  if (img.width <= 0 || img.height <= 0) return img;
  img.rgba.assign(static_cast<std::size_t>(img.width) * img.height * 4, 0);

  const float alpha = Mathf::Clamp01(style.color.a);
  int pen = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Run& r = runs[i];
    TTF_Font* f = FontOf(r.face, size, 0);
    // Lowers runs with a smaller ascent onto the common baseline: with a maximum of 20, a face of
    // ascent 15 starts 5 pixels down.
    const int top = ascent - TTF_FontAscent(f);
    if (o > 0) {
      // Drawn first so that the fill covers its inner part. The outlined surface already extends o
      // pixels on each side, so it sits at pen, while the fill is shifted by o. If this font fails
      // to open, the fill is still drawn.
      if (TTF_Font* fo = FontOf(r.face, size, o)) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(fo, r.utf8.c_str(), ToSdl(style.outlineColor));
        // Multiplied by the text's alpha so both fade together: 0.5 and 0.5 give 0.25.
        Over(img, s, pen, top, Mathf::Clamp01(style.outlineColor.a) * alpha);
        SDL_FreeSurface(s);
      }
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.utf8.c_str(), ToSdl(style.color));
    Over(img, s, pen + o, top + o, alpha);
    SDL_FreeSurface(s);
    if (glyphs) {
      // Boxes add up plain advances, while TTF_SizeUTF8 also counts kerning, so their sum can
      // differ from the run's width. The pen moves by the measured width, which keeps that
      // difference from reaching the next run.
      int x = pen + o;
      for (char32_t c : r.codepoints) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance);
        glyphs->push_back({c, x, advance});
        x += advance;
      }
    }
    pen += widths[i];
  }
  return img;
}

}  // namespace host::sdl
