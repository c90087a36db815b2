#pragma once
// SpriteBook: every named sprite of the game, painted procedurally into one atlas at start-up.
//
// The repository carries no image files: each name has a recipe (SpriteArt.h) that paints it on a
// SpriteCanvas; Build() paints all of them (on several threads) and packs them into one RGBA atlas.
// Find() answers where a name (a recipe's own or one of its aliases, SpriteAliases()) lies in the
// atlas and how large it is in the world. A name the book does not know resolves to the placeholder
// (magenta and black checks) and is logged once.
//
// Sizes: a sprite's world size is its pixel size over its pixels per unit (a piece is 128 px at
// 128/0.72 px per unit, so it fills one 0.72-unit cell). Sliced sprites carry the border widths
// (pixels) that stay unscaled when they are drawn stretched.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace host::sdl {

struct SpriteFrame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // in the atlas, pixels, origin top left
  float worldWidth = 1, worldHeight = 1;    // natural size in world units
  int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  float pivotX = 0.5f, pivotY = 0.5f;  // the position's point, share of the size from lower left
  // Every pixel fully covered, or none at all: the renderer copies the first without blending
  // and skips the second.
  bool opaque = false;
  bool blank = false;
  // Every pixel the same colour: stretched, it is a blended fill of the covered rectangle.
  bool uniform = false;
  // Pixels from the frame's top left: the box round every pixel with any cover, and a box in its
  // middle where every pixel is fully covered (empty when there is none worth copying).
  int coverX = 0, coverY = 0, coverWidth = 0, coverHeight = 0;
  int solidX = 0, solidY = 0, solidWidth = 0, solidHeight = 0;
  bool sliced() const { return borderLeft + borderRight + borderBottom + borderTop > 0; }
};

class SpriteBook {
 public:
  static constexpr const char* kPlaceholder = "placeholder";

  // Paints every recipe and packs the atlas. Board sprites are painted at `boardScale` of their
  // pixels (world sizes stay), so they can be drawn unscaled at the screen's size.
  void Build(float boardScale = 1.f);
  float boardScale() const { return boardScale_; }
  // Different for every Build of every book (never 0): what was found in one build is good while it stays.
  std::uint64_t buildId() const { return buildId_; }
  bool built() const { return !atlas_.empty(); }

  // The named frame, or the placeholder (logged once per unknown name).
  const SpriteFrame& Find(std::string_view name) const;
  // True when the book has a recipe of that name (no log).
  bool Has(std::string_view name) const;
  // Every name the book draws, in catalogue order.
  std::vector<std::string> Names() const;

  int atlasWidth() const { return atlasWidth_; }
  int atlasHeight() const { return atlasHeight_; }
  // Straight-alpha RGBA rows, top to bottom.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }

 private:
  // Looked up by string_view without making a string: Find runs for every sprite of every frame.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<SpriteFrame> frames_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
  mutable std::unordered_set<std::string> reported_;
  std::vector<std::uint8_t> atlas_;
  int atlasWidth_ = 0;
  int atlasHeight_ = 0;
  float boardScale_ = 1.f;
  std::uint64_t buildId_ = 0;
  static inline std::uint64_t builds_ = 0;
};

}  // namespace host::sdl
