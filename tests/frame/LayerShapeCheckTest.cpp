// Stages whose cakes, jewel trees, steles or belts the board could not build are refused when read,
// naming the cell.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/ConveyerBeltInfo.h"
#include "frame/DataManager.h"
#include "frame/Stage.h"
#include "host/io/JsonForm.h"

namespace {

// Adds to the cell's list without any check, so a test can stack panels or build shapes that do
// not fit.
void Put(Stage& s, int cell, PanelType type, int def = 1, int val = 0) {
  s.panels[cell].listinfo.push_back({type, def, val, std::nullopt});
}

// Places the four quarters as a 2 by 2 block on a board nine cells wide: a cake at 10 fills 10,
// 11, 19 and 20.
void Cake(Stage& s, int a, int def = 3) {
  Put(s, a, PanelType::Cake_A, def);
  Put(s, a + 1, PanelType::Cake_B, def);
  Put(s, a + 9, PanelType::Cake_C, def);
  Put(s, a + 10, PanelType::Cake_D, def);
}

// The belt's type, directions and chain travel as JSON text in the panel's fourth member, which
// Put leaves empty.
void Belt(Stage& s, int cell, ConveyerBeltType type, ConveyerBeltDir in, ConveyerBeltDir out, int chain) {
  s.panels[cell].listinfo.push_back(
      {PanelType::ConveyerBelt, 1, 0, host::JsonForm::Write(ConveyerBeltInfo{type, in, out, chain})});
}

// Takes a stage through writing and reading, and returns the reader's error or an empty string if
// it was read. A stage that cannot even be written gives its own answer, so it is not mistaken for
// a refusal by the reader.
std::string Refusal(const std::function<void(Stage&)>& make) {
  Stage s;
  s.appearColor.fill(true);
  make(s);
  std::string error;
  const auto text = DataManager::Serialize(s);
  if (!text) return "not written";
  return DataManager::Deserialize<Stage>(*text, &error) ? "" : error;
}

TEST(LayerShapeCheck, BrokenShapesAreRefusedNamingTheCell) {
  using T = ConveyerBeltType;
  using D = ConveyerBeltDir;
  // Cells are numbered row by row, nine to a row, and messages give column before row: cell 12 is
  // (3, 1), since 12 = 1 * 9 + 3.
  const struct {
    std::function<void(Stage&)> make;
    std::string error;  // empty: read
  } cases[] = {
      {[](Stage& s) { Cake(s, 10); }, ""},
      {[](Stage& s) { Cake(s, 10, 2); },
       "cell 10 (1, 1): cake quarter with 2 hit points (3 or more: the cake fires on its eighth counted hit)"},
      {[](Stage& s) {
         Cake(s, 10);
         // Cell 20 is 10 + 10, the place of Cake_D.
         s.panels[20].listinfo.clear();
       },
       "cell 10 (1, 1): cake not whole on the board (no Cake_D in its place)"},
      {[](Stage& s) {
         // Column 8 is the last, so there is no room for the right half; cell 9 already begins the
         // next row.
         Put(s, 8, PanelType::Cake_A, 3);
         Put(s, 17, PanelType::Cake_C, 3);
       },
       "cell 8 (8, 0): cake not whole on the board (no Cake_B in its place)"},
      {[](Stage& s) { Put(s, 0, PanelType::JewelTree_B); },
       "cell 0 (0, 0): jewel tree not whole on the board (no JewelTree_A in its place)"},
      {[](Stage& s) {
         // For q from 0 to 3 the cells are 10, 11, 19 and 20. The tree itself is whole, which
         // leaves the missing item as the only fault.
         for (int q = 0; q < 4; ++q) Put(s, 10 + q % 2 + q / 2 * 9, static_cast<PanelType>(32 + q));
         s.JewelTreeItem[2] = ItemType::None;
       },
       "JewelTreeItem[2]: names no piece kind"},
      {[](Stage& s) {
         for (int c : {7, 8, 16, 17}) Put(s, c, PanelType::Stele, 4, 7);  // 3 by 2 from column 7
       },
       "cell 7 (7, 0): stele not whole on the board"},
      {[](Stage& s) {
         for (int c : {10, 11}) Put(s, c, PanelType::Stele, 1, 10);
         // The anchor's stele covers cells 10 and 11, so a part at 30 that names the same anchor
         // belongs to nothing.
         Put(s, 30, PanelType::Stele, 1, 10);
       },
       "cell 30 (3, 3): stele part outside the stele of its anchor 10"},
      {[](Stage& s) {
         for (int c : {10, 11}) Put(s, c, PanelType::Stele, 6, 10);
       },
       "cell 10 (1, 1): stele type 6 is none (1 to 5)"},
      {[](Stage& s) { Put(s, 10, PanelType::Stele, 0, 10); }, "cell 10 (1, 1): stele type 0 is none (1 to 5)"},
      {[](Stage& s) { Put(s, 12, PanelType::Ring, 0); },
       "cell 12 (3, 1): ring colour 0 is none (1 to 6, or 7 for a stage colour)"},
      {[](Stage& s) { Put(s, 12, PanelType::Cracker, 8); },
       "cell 12 (3, 1): cracker colour 8 is none (1 to 6, or 7 for a stage colour)"},
      {[](Stage& s) {
         // The highest colour value allowed and the highest plain one, both of which must be read.
         Put(s, 12, PanelType::Ring, 7);
         Put(s, 13, PanelType::Cracker, 6);
       },
       ""},
      {[](Stage& s) { Belt(s, 37, T::Start, D::Left, D::Right, 37); },
       "cell 37 (1, 4): conveyor start without an end of chain 37"},
      {[](Stage& s) { Belt(s, 36, T::Mid, D::Left, D::Right, 37); },
       "cell 36 (0, 4): conveyor takes its pieces from off the board"},
      {[](Stage& s) {
         Belt(s, 36, T::Start, D::Left, D::Right, 36);
         Belt(s, 37, T::End, D::Left, D::Right, 36);
       },
       ""},
      {[](Stage& s) {
         Belt(s, 36, T::Start, D::Left, D::Right, 36);
         Belt(s, 37, T::Mid, D::Left, D::Right, 36);
         // Top of cell 45 is 45 - 9 = 36, the cell whose piece already goes right to 37.
         Belt(s, 45, T::End, D::Top, D::Bottom, 36);  // a fork: 37 and 45 both take 36's piece
       },
       "cell 45 (0, 5): conveyor takes its pieces from cell 36 (0, 4), as cell 37 (1, 4) does"},
      {[](Stage& s) {
         Belt(s, 36, T::Start, D::Left, D::Right, 36);
         Belt(s, 37, T::End, D::Left, D::Right, 36);
         // The left neighbour 37 is the chain's end, so no piece can come from it.
         Belt(s, 38, T::Mid, D::Left, D::Right, 36);
       },
       "cell 38 (2, 4): conveyor takes its pieces from cell 37 (1, 4), whose pieces leave the board"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.make), c.error);
}

}  // namespace
