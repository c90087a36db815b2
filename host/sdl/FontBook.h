#pragma once
// FontBook: the installed fonts, chosen per character by script, and text rendered to images.
//
// Latin, Greek and Cyrillic come from DejaVu Sans (Debian package fonts-dejavu-core); Japanese,
// Korean and Chinese from Noto Sans CJK (fonts-noto-cjk). Each character takes the font of its
// script; when that font lacks the glyph the other one is tried, so a mixed line draws whole. The
// game's font names only choose the weight: its title and number fonts draw bold, any other name
// regular. Open() must succeed before Render; a missing file is one error line naming the file and
// the Debian package, and Open returns false.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/sdl/TextStyle.h"

struct _TTF_Font;

namespace host::sdl {

// Straight-alpha RGBA pixels, rows top to bottom.
struct TextImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// One character's box in a rendered text, pixels from the image's top left (for bent labels).
struct GlyphBox {
  char32_t codepoint = 0;
  int x = 0, width = 0;  // advance box
};

class FontBook {
 public:
  enum class Face { Latin, LatinBold, Cjk, CjkBold, Count };

  FontBook();
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // Opens the four font files from the system's font folders (or the given ones).
  bool Open(const std::filesystem::path& dejavuFolder = "/usr/share/fonts/truetype/dejavu",
            const std::filesystem::path& notoFolder = "/usr/share/fonts/opentype/noto");
  bool opened() const { return opened_; }

  // The text in the style's colours and outline; empty for empty text. `glyphs`, when given,
  // receives each character's advance box.
  TextImage Render(std::string_view utf8, const TextStyle& style, std::vector<GlyphBox>* glyphs = nullptr);
  // Width and height Render would give, without rendering.
  std::pair<int, int> Measure(std::string_view utf8, const TextStyle& style);
  // Pixels from one baseline to the next in the Latin face of the name's weight.
  int LineSkip(std::string_view fontName, int size);

  // The face a character draws with at the given weight (after the glyph fallback).
  Face FaceFor(char32_t codepoint, bool bold);
  // True when that face has a glyph for the character (false: it draws as an empty box).
  bool Covers(char32_t codepoint, bool bold);
  // True when the font name draws bold.
  static bool IsBold(std::string_view fontName);
  // True when the character belongs to a script the CJK font covers.
  static bool IsCjk(char32_t codepoint);
  static std::vector<char32_t> DecodeUtf8(std::string_view utf8);
  // Fonts open now, CJK ones included: memory follows this, not how many sizes were drawn.
  std::size_t openFonts() const;

 private:
  _TTF_Font* FontOf(Face face, int size, int outline);
  // The face opened at a size with the hinting every draw uses; null (and logged) when it cannot be.
  _TTF_Font* OpenFace(Face face, int size);
  // A CJK face held open once and set to the size and outline asked for: each open of the CJK
  // collection loads megabytes of tables, and text is drawn at many sizes.
  _TTF_Font* SharedCjk(Face face, int size, int outline);
  // The font that answers which characters a face covers; never resized.
  _TTF_Font* CoverageFont(Face face);

  struct Shared {
    _TTF_Font* font = nullptr;
    int size = 0;
    int outline = 0;
    bool failed = false;
  };

  bool opened_ = false;
  std::filesystem::path files_[static_cast<int>(Face::Count)];
  // Latin faces by (face, size, outline) packed into one number: labels ask for their line skip
  // every frame.
  std::unordered_map<std::uint32_t, _TTF_Font*> fonts_;
  // Per CJK face: [0] plain, [1] outlined (a line's outline and fill are drawn in turn), [2] coverage.
  Shared shared_[static_cast<int>(Face::Count)][3];
  std::uint32_t lastKey_ = ~0u;
  _TTF_Font* lastFont_ = nullptr;

};

}  // namespace host::sdl
