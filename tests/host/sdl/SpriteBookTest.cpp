#include "host/sdl/SpriteBook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testing/Driver.h"

namespace host::sdl {
namespace {

const SpriteBook& Book() {
  static SpriteBook book = [] {
    SpriteBook b;
    b.Build();
    return b;
  }();
  return book;
}

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Every name the game's screens, goal icons and templates ask the book for.
std::vector<std::string> NamesTheGameUses() {
  std::vector<std::string> names = {
      // Goal icons of the heads-up display.
      "item_donut", "item_spiral", "panel_bread_01", "panel_lolly_cage_01", "panel_ice_cage_01", "panel_cracker_rnd",
      "panel_bottle_01", "panel_s_tree_03", "panel_Bulb_01", "Mission_L", "Mission_LL", "Mission_C", "Mission_LC",
      "Mission_CC", "Mission_B", "Mission_LB", "Mission_BC", "Mission_BB", "item_rainbow", "Mission_LR", "Mission_CR",
      "Mission_BR", "Mission_RR", "Mission_TimeBomb", "panel_wafer_01", "Mission_Bear", "panel_icecream_01",
      "panel_jam", "panel_Stele",
      // Screens and windows.
      "ui_rewarditem", "character", "character_01", "gold_02", "gold_04", "icon_position", "icon_position2",
      "ui_window", "ui_ribbon", "ui_button_green", "ui_button_orange", "ui_button_grey", "ui_star", "ui_star_empty",
      "ui_bar_bg", "ui_bar_fill",
      // Layer objects with one picture per level or kind.
      "panel_floor_01", "panel_floor_02", "panel_fixed", "panel_icecream_creator", "panel_jewel_tree",
      "panel_conveyor_straight", "panel_conveyor_corner", "panel_conveyor_arrow", "panel_magic_color", "panel_creator",
      "panel_creator_handle", "panel_warp_in", "panel_warp_out", "panel_food_arrive", "panel_bear_start",
      "panel_gravity_arrow", "panel_Bulb_02", "mask_square",
      // Pieces without a colour.
      "item_rainbow_bg", "item_jellybear", "item_ghost_01", "item_ghost_02", "item_key", "item_zerevozu_bead",
      "item_mystery"};
  for (int i = 1; i <= 4; ++i) names.push_back("Food_" + Two(i));
  for (int i = 1; i <= 5; ++i) names.push_back("panel_Stele_" + Two(i));
  for (int i = 1; i <= 4; ++i) names.push_back("panel_jewel_" + Two(i));
  for (int c = 1; c <= 6; ++c)
    for (const char* kind :
         {"item_", "item_linex_", "item_liney_", "item_cross_", "item_bomb_", "item_butterfly_", "item_bonuscross_",
          "item_bonusbomb_", "item_timebomb_", "item_mystery_", "panel_cracker_", "panel_ring_"})
      names.push_back(kind + Two(c));
  for (int i = 1; i <= 12; ++i) {
    names.push_back("item_chameleon_" + Two(i));
    names.push_back("item_zerevozu_" + Two(i));
  }
  for (int l = 1; l <= 3; ++l)
    for (const char* kind : {"panel_bread_", "panel_ice_cage_", "panel_bottle_", "panel_icecream_", "panel_s_tree_",
                             "panel_cake_a_", "panel_cake_b_", "panel_cake_c_", "panel_cake_d_"})
      names.push_back(kind + Two(l));
  for (int l = 1; l <= 2; ++l)
    for (const char* kind : {"panel_lolly_cage_", "panel_wafer_", "panel_stele_hide_"}) names.push_back(kind + Two(l));
  return names;
}

TEST(SpriteBook, EveryNameTheGameUsesResolves) {
  std::vector<std::string> unresolved;
  for (const std::string& name : NamesTheGameUses())
    if (!Book().Has(name)) unresolved.push_back(name);
  EXPECT_TRUE(unresolved.empty()) << "unresolved: " << ::testing::PrintToString(unresolved);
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
      for (std::size_t i = 0; i < shapes[a].size(); ++i) differ += shapes[a][i] != shapes[b][i];
      EXPECT_GT(differ, static_cast<int>(shapes[a].size()) / 20) << "item_" << Two(a + 1) << " vs item_" << Two(b + 1);
    }
}

}  // namespace
}  // namespace host::sdl
