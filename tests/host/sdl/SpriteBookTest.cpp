/*
 * Builds the sprite atlas and checks its frames: aliases lead to the frame of their recipe, frames
 * do not overlap, an unknown name gives the placeholder, and the six pieces differ in shape. The
 * tests that only read share one book through Book. The test that counts log lines builds its own,
 * so that earlier lookups cannot affect the count.
 */
#include "host/sdl/SpriteBook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sdl/SpriteArt.h"
#include "host/testing/Driver.h"

namespace host::sdl {
namespace {

const SpriteBook& Book() {
  // Built on first use and kept for the rest of the run; callers get it as const.
  static SpriteBook book = [] {
    SpriteBook b;
    b.Build();
    return b;
  }();
  return book;
}

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TEST(SpriteBook, AnAliasIsItsRecipesFrame) {
  for (const auto& [alias, name] : SpriteAliases()) {
    ASSERT_TRUE(Book().Has(alias)) << alias;
    // Compares addresses, not contents: an alias must give the very same frame object, not a copy
    // that looks alike.
    EXPECT_EQ(&Book().Find(alias), &Book().Find(name)) << alias;
  }
}

TEST(SpriteBook, FramesLieInsideTheAtlasWithoutOverlap) {
  const auto names = Book().Names();
  std::vector<SpriteFrame> frames;
  for (const auto& n : names) frames.push_back(Book().Find(n));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const SpriteFrame& a = frames[i];
    ASSERT_GE(a.x, 0);
    ASSERT_LE(a.x + a.width, Book().atlasWidth()) << a.name;
    ASSERT_LE(a.y + a.height, Book().atlasHeight()) << a.name;
    for (std::size_t j = i + 1; j < frames.size(); ++j) {
      const SpriteFrame& b = frames[j];
      // Frames that share an edge count as apart: one at x 0 that is 10 wide allows a neighbour at
      // x 10.
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      ASSERT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

TEST(SpriteBook, UnknownNameDrawsThePlaceholderAndLogsOnce) {
  testing::Driver driver;
  SpriteBook book;
  book.Build();
  EXPECT_EQ(book.Find("no_such_sprite").name, SpriteBook::kPlaceholder);
  EXPECT_EQ(book.Find("no_such_sprite").name, SpriteBook::kPlaceholder);
  int lines = 0;
  for (const auto& m : driver.logs()) lines += m.message.find("no_such_sprite") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A piece must read without its colour: the six silhouettes differ from each other.
TEST(SpriteBook, EachColourHasItsOwnShape) {
  auto silhouette = [](const std::string& name) {
    const SpriteFrame& f = Book().Find(name);
    std::vector<bool> in;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x)
        in.push_back(Book().atlas()[(static_cast<std::size_t>(f.y + y) * Book().atlasWidth() + f.x + x) * 4 + 3] > 200);
    return in;
  };
  std::vector<std::vector<bool>> shapes;
  for (int c = 1; c <= 6; ++c) shapes.push_back(silhouette("item_" + Two(c)));
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) {
      int differ = 0;
      // Both shapes are indexed by the size of the first, so the piece frames must be equally
      // large. For 100 by 100 pixels, more than 500 would have to differ.
      for (std::size_t i = 0; i < shapes[a].size(); ++i) differ += shapes[a][i] != shapes[b][i];
      EXPECT_GT(differ, static_cast<int>(shapes[a].size()) / 20) << "item_" << Two(a + 1) << " vs item_" << Two(b + 1);
    }
}

}  // namespace
}  // namespace host::sdl
