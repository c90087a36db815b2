#include "host/sdl/SpriteBook.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "host/core/Log.h"
#include "host/sdl/SpriteArt.h"

namespace host::sdl {
namespace {

constexpr int kAtlasWidth = 2048;
constexpr int kPadding = 2;  // transparent pixels between frames, so filtering never bleeds

// The covered box and the solid box in the middle of a frame's pixels (RGBA rows).
void Measure(SpriteFrame& f, const std::vector<std::uint8_t>& px) {
  const int w = f.width, h = f.height;
  auto alpha = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * w + x) * 4 + 3]; };
  // The box starts inside out, so the first covered pixel sets all four edges; x1 still at -1
  // afterwards means nothing is covered and both boxes keep their zero defaults.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return;
  f.coverX = x0;
  f.coverY = y0;
  f.coverWidth = x1 - x0 + 1;
  f.coverHeight = y1 - y0 + 1;
  // Grown from the centre: a square while it stays solid, then wider, then taller.
  auto solid = [&](int ax, int ay, int bx, int by) {
    for (int y = ay; y < by; ++y)
      for (int x = ax; x < bx; ++x)
        if (alpha(x, y) != 255) return false;
    return true;
  };
  // A half-open box, empty at the centre: in a fully solid 128 px square it grows from 64..64 to
  // 0..128.
  int sx0 = w / 2, sy0 = h / 2, sx1 = sx0, sy1 = sy0;
  while (sx0 > 0 && sy0 > 0 && sx1 < w && sy1 < h && solid(sx0 - 1, sy0 - 1, sx1 + 1, sy1 + 1)) {
    --sx0;
    --sy0;
    ++sx1;
    ++sy1;
  }
  while (sx1 > sx0 && sx0 > 0 && solid(sx0 - 1, sy0, sx0, sy1)) --sx0;
  while (sx1 > sx0 && sx1 < w && solid(sx1, sy0, sx1 + 1, sy1)) ++sx1;
  while (sy1 > sy0 && sy0 > 0 && solid(sx0, sy0 - 1, sx1, sy0)) --sy0;
  while (sy1 > sy0 && sy1 < h && solid(sx0, sy1, sx1, sy1 + 1)) ++sy1;
  // Copying it apart from the rest costs four more calls: only for a good share of the picture.
  if ((sx1 - sx0) * (sy1 - sy0) * 4 < f.coverWidth * f.coverHeight) return;
  // Reached only when the box has at least a quarter of the cover's area: with 100x100 covered,
  // 50x50 is kept and 49x49 is dropped.
  f.solidX = sx0;
  f.solidY = sy0;
  f.solidWidth = sx1 - sx0;
  f.solidHeight = sy1 - sy0;
}

}  // namespace

void SpriteBook::Build(float boardScale) {
  boardScale_ = boardScale;
  buildId_ = ++builds_;
  std::vector<SpriteRecipe> recipes = SpriteRecipes();
  std::vector<int> natural(recipes.size());
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    SpriteRecipe& r = recipes[i];
    natural[i] = r.width;
    if (!r.boardScale || boardScale == 1.f) continue;
    // Rounded up: cells a fraction of a pixel wider than their tiles would show the table between them.
    r.width = std::max(4, static_cast<int>(std::ceil(r.width * boardScale - 1e-3f)));
    r.height = std::max(4, static_cast<int>(std::ceil(r.height * boardScale - 1e-3f)));
    r.border = static_cast<int>(std::lround(r.border * boardScale));
  }

  // Paint on every core: the recipes are independent.
  std::vector<std::vector<std::uint8_t>> pixels(recipes.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < recipes.size(); i = next++) {
      SpriteCanvas canvas(recipes[i].width, recipes[i].height);
      recipes[i].paint(canvas);
      pixels[i] = canvas.ToRgba();
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();

  // Shelf packing, tallest first, into rows of the atlas width.
  std::vector<std::size_t> order(recipes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return recipes[a].height > recipes[b].height; });
  frames_.assign(recipes.size(), {});
  int x = kPadding, y = kPadding, shelf = 0;
  for (std::size_t i : order) {
    const SpriteRecipe& r = recipes[i];
    if (x + r.width + kPadding > kAtlasWidth) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    SpriteFrame& f = frames_[i];
    f.name = r.name;
    f.x = x;
    f.y = y;
    f.width = r.width;
    f.height = r.height;
    const float ppu = r.pixelsPerUnit * static_cast<float>(r.width) / static_cast<float>(natural[i]);
    f.worldWidth = r.width / ppu;
    f.worldHeight = r.height / ppu;
    f.borderLeft = f.borderRight = f.borderTop = f.borderBottom = r.border;
    f.pivotX = r.pivotX;
    f.pivotY = r.pivotY;
    const std::vector<std::uint8_t>& px = pixels[i];
    bool opaque = !px.empty(), blank = true;
    for (std::size_t a = 3; a < px.size(); a += 4) {
      opaque = opaque && px[a] == 255;
      blank = blank && px[a] == 0;
    }
    f.opaque = opaque;
    f.blank = blank;
    f.uniform = !blank && !px.empty();
    for (std::size_t a = 4; f.uniform && a < px.size(); a += 4) f.uniform = std::memcmp(&px[a], &px[0], 4) == 0;
    Measure(f, px);
    x += r.width + kPadding;
    shelf = std::max(shelf, r.height);
  }
  atlasWidth_ = kAtlasWidth;
  atlasHeight_ = 1;
  while (atlasHeight_ < y + shelf + kPadding) atlasHeight_ *= 2;

  atlas_.assign(static_cast<std::size_t>(atlasWidth_) * atlasHeight_ * 4, 0);
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const SpriteFrame& f = frames_[i];
    for (int row = 0; row < f.height; ++row)
      std::memcpy(&atlas_[(static_cast<std::size_t>(f.y + row) * atlasWidth_ + f.x) * 4],
                  &pixels[i][static_cast<std::size_t>(row) * f.width * 4], static_cast<std::size_t>(f.width) * 4);
  }
  index_.clear();
  for (std::size_t i = 0; i < frames_.size(); ++i) index_.emplace(frames_[i].name, i);
  for (const auto& [alias, name] : SpriteAliases())
    if (const auto it = index_.find(name); it != index_.end()) index_.emplace(alias, it->second);
}

bool SpriteBook::Has(std::string_view name) const { return index_.find(name) != index_.end(); }

// The reference points into frames_, so it holds only until the next Build. Before the first Build
// it refers to the static empty frame.
const SpriteFrame& SpriteBook::Find(std::string_view name) const {
  static const SpriteFrame kNone{};
  if (auto it = index_.find(name); it != index_.end()) return frames_[it->second];
  const std::string key(name);
  if (reported_.insert(key).second) Log::Warning("SpriteBook: no sprite \"" + key + "\"");
  if (auto it = index_.find(kPlaceholder); it != index_.end()) return frames_[it->second];
  return kNone;
}

// Aliases are left out, since they have no frame of their own.
std::vector<std::string> SpriteBook::Names() const {
  std::vector<std::string> out;
  out.reserve(frames_.size());
  for (const SpriteFrame& f : frames_) out.push_back(f.name);
  return out;
}

}  // namespace host::sdl
