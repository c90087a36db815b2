/*
 * Tests a stage record just read from JSON against the rules of the board, and can fill in default
 * drop directions. JsonCheck first tests single values (negative numbers, list lengths, cell
 * indexes, belt records) and then hands the whole stage to the helpers for shapes and chains that
 * span several cells. The order matters, because the helpers count on what the earlier tests have
 * ruled out. The first failure ends the check with its text in error; the stage itself is not
 * changed by it.
 */
#include "frame/Stage.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "frame/ConveyerBeltInfo.h"
#include "host/io/JsonForm.h"

namespace {

bool OnBoard(int cell) { return cell >= 0 && cell < Stage::kCells; }

std::string Cell(int cell) {
  return "cell " + std::to_string(cell) + " (" + std::to_string(cell % 9) + ", " + std::to_string(cell / 9) + ")";
}

// The cell `dx` columns and `dy` rows from `cell`, or -1 off the board.
int Offset(int cell, int dx, int dy) {
  // Column and row are tested apart so a step never wraps: from cell 8, one column right gives x =
  // 9 and thus -1, not cell 9 in the next row.
  const int x = cell % 9 + dx;
  const int y = cell / 9 + dy;
  return x >= 0 && x < 9 && y >= 0 && y < 9 ? x + y * 9 : -1;
}

// Gives the lowest layer of that type; a cell off the board counts as having none.
const PanelData* Find(const Stage& s, int cell, PanelType type) {
  if (!OnBoard(cell)) return nullptr;
  for (const PanelData& p : s.panels[cell].listinfo)
    if (p.paneltype == type) return &p;
  return nullptr;
}

// The 2 by 2 kinds (cake, jewel tree): every quarter with the others around it in its place. A cake
// quarter also needs 3 hit points or more: it counts two hits, and four quarters make the eight
// that fire the cake.
bool CheckSquares(const Stage& s, std::string& error) {
  struct Square {
    PanelType quarters[4];
    const char* name;
    int minDefence;
  };
  const Square kinds[] = {
      {{PanelType::Cake_A, PanelType::Cake_B, PanelType::Cake_C, PanelType::Cake_D}, "cake", 3},
      {{PanelType::JewelTree_A, PanelType::JewelTree_B, PanelType::JewelTree_C, PanelType::JewelTree_D},
       "jewel tree",
       0},
  };
  // Indexed by quarter, A to D: top left, top right, bottom left, bottom right.
  const int dx[] = {0, 1, 0, 1};
  const int dy[] = {0, 0, 1, 1};
  for (const Square& kind : kinds)
    for (int cell = 0; cell < Stage::kCells; ++cell)
      for (int q = 0; q < 4; ++q) {
        const PanelData* quarter = Find(s, cell, kind.quarters[q]);
        if (!quarter) continue;
        // Steps back from the quarter to its A cell: a D quarter at cell 10 gives anchor 0, so A
        // to D are then sought at 0, 1, 9 and 10. Starting from whichever quarter is found also
        // catches one whose A is missing.
        const int anchor = Offset(cell, -dx[q], -dy[q]);
        for (int other = 0; other < 4; ++other) {
          const int at = anchor < 0 ? -1 : Offset(anchor, dx[other], dy[other]);
          if (at < 0 || !Find(s, at, kind.quarters[other])) {
            error = Cell(cell) + ": " + kind.name + " not whole on the board (no " +
                    std::string(host::EnumToName(kind.quarters[other])) + " in its place)";
            return false;
          }
        }
        if (quarter->defence < kind.minDefence) {
          error = Cell(cell) + ": cake quarter with " + std::to_string(quarter->defence) +
                  " hit points (3 or more: the cake fires on its eighth counted hit)";
          return false;
        }
      }
  return true;
}

// Every stele wholly on the board, each covered cell pointing at the same anchor, which names the
// type.
bool CheckSteles(const Stage& s, std::string& error) {
  // Width and height for types 1 to 5; type 4 is 3 wide and 2 high.
  const int sizes[][2] = {{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}};
  // Which anchor covers each cell, -1 for none; the first pass fills it and the second compares
  // the stele parts against it.
  std::vector<int> owner(Stage::kCells, -1);
  for (int cell = 0; cell < Stage::kCells; ++cell) {
    const PanelData* part = Find(s, cell, PanelType::Stele);
    if (!part || part->value != cell) continue;
    // Must come before the table lookup, which uses defence - 1 as its index.
    if (part->defence < 1 || part->defence > 5) {
      error = Cell(cell) + ": stele type " + std::to_string(part->defence) + " is none (1 to 5)";
      return false;
    }
    const int w = sizes[part->defence - 1][0];
    const int h = sizes[part->defence - 1][1];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int at = Offset(cell, x, y);
        const PanelData* covered = at < 0 ? nullptr : Find(s, at, PanelType::Stele);
        if (!covered || covered->value != cell) {
          error = Cell(cell) + ": stele not whole on the board";
          return false;
        }
        owner[at] = cell;
      }
  }
  for (int cell = 0; cell < Stage::kCells; ++cell) {
    const PanelData* part = Find(s, cell, PanelType::Stele);
    // A part at cell 12 naming anchor 0, whose type 4 stele covers 0 to 2 and 9 to 11, has owner
    // -1 and is refused. JsonCheck has already ruled out a negative anchor, which could match that
    // -1.
    if (part && owner[cell] != part->value) {
      error = Cell(cell) + ": stele part outside the stele of its anchor " + std::to_string(part->value);
      return false;
    }
  }
  return true;
}

// A ring's or cracker's hit points name its colour: one of the six, or 7 for a stage colour.
bool CheckColourLayers(const Stage& s, std::string& error) {
  for (int cell = 0; cell < Stage::kCells; ++cell)
    for (const PanelData& p : s.panels[cell].listinfo) {
      if (p.paneltype != PanelType::Ring && p.paneltype != PanelType::Cracker) continue;
      if (p.defence >= 1 && p.defence <= 7) continue;
      error = Cell(cell) + ": " + (p.paneltype == PanelType::Ring ? "ring" : "cracker") + " colour " +
              std::to_string(p.defence) + " is none (1 to 6, or 7 for a stage colour)";
      return false;
    }
  return true;
}

// The piece list matters only when a jewel tree is on the board. Looking for quarter A is enough
// because CheckSquares, which runs first, refuses any quarter without it.
bool CheckJewelPieces(const Stage& s, std::string& error) {
  bool tree = false;
  for (int cell = 0; cell < Stage::kCells && !tree; ++cell) tree = Find(s, cell, PanelType::JewelTree_A) != nullptr;
  if (!tree) return true;
  for (int i = 0; i < Stage::kJewels; ++i)
    if (s.JewelTreeItem[i] == ItemType::None || s.JewelTreeItem[i] == ItemType::CondItem_Last) {
      error = "JewelTreeItem[" + std::to_string(i) + "]: names no piece kind";
      return false;
    }
  return true;
}

// Conveyors: each Start has the End of its chain; a Mid or End cell takes from a cell on the board.
bool CheckBelts(const Stage& s, std::string& error) {
  struct Belt {
    int cell;
    ConveyerBeltInfo info;
  };
  // Filled in cell order. Belts whose record is absent or does not parse are left out; JsonCheck
  // has refused those before this runs.
  std::vector<Belt> belts;
  for (int cell = 0; cell < Stage::kCells; ++cell)
    if (const PanelData* p = Find(s, cell, PanelType::ConveyerBelt); p && p->addData)
      if (auto info = host::JsonForm::Parse<ConveyerBeltInfo>(*p->addData)) belts.push_back({cell, *info});
  // Indexed by Dir_In: 0 left, 1 up, 2 right, 3 down, with rows counted from the top.
  const int dx[] = {-1, 0, 1, 0};
  const int dy[] = {0, -1, 0, 1};
  // Each lifted piece goes to one cell: a second taker, or a taker of the piece an End sends off the
  // board, would leave one piece on two cells.
  std::vector<int> taker(Stage::kCells, -1);
  for (const Belt& b : belts) {
    if (b.info.Type == ConveyerBeltType::Start) {
      const bool end = std::any_of(belts.begin(), belts.end(), [&](const Belt& e) {
        return e.info.Type == ConveyerBeltType::End && e.info.WaropIndex == b.info.WaropIndex;
      });
      if (!end) {
        error = Cell(b.cell) + ": conveyor start without an end of chain " + std::to_string(b.info.WaropIndex);
        return false;
      }
      // A Start's Dir_In is not looked at, nor does it count as a taker.
      continue;
    }
    const int in = static_cast<int>(b.info.Dir_In);
    // The range test comes first because the value indexes dx and dy.
    if (in < 0 || in > 3 || Offset(b.cell, dx[in], dy[in]) < 0) {
      error = Cell(b.cell) + ": conveyor takes its pieces from off the board";
      return false;
    }
    const int from = Offset(b.cell, dx[in], dy[in]);
    // With Dir_In 0, cell 10 takes from 9; if cell 18 with Dir_In 1 also names 9, it is refused.
    if (taker[from] >= 0) {
      error = Cell(b.cell) + ": conveyor takes its pieces from " + Cell(from) + ", as " + Cell(taker[from]) + " does";
      return false;
    }
    taker[from] = b.cell;
    const auto source = std::find_if(belts.begin(), belts.end(), [from](const Belt& e) { return e.cell == from; });
    if (source != belts.end() && source->info.Type == ConveyerBeltType::End) {
      error = Cell(b.cell) + ": conveyor takes its pieces from " + Cell(from) + ", whose pieces leave the board";
      return false;
    }
  }
  return true;
}

}  // namespace

void Stage::CreateGravity() {
  for (int i = 0; i < kCells; ++i) DropDirs.push_back({DROP_DIR::U});
}

bool Stage::JsonCheck(std::string& error) const {
  // Every whole-number member of a stage is a count, an interval or a score: none is below zero.
  bool negative = false;
  // Visits each member listed in JsonFields, so a new int or 64-bit member is covered once it is
  // listed. The fold cannot stop early, so the flag keeps the first error from being overwritten.
  std::apply(
      [&](const auto&... field) {
        (([&] {
           using M = std::remove_cvref_t<decltype(this->*(field.member))>;
           // The constexpr test drops the comparison for vectors and arrays, where it would not
           // compile; numbers nested inside them need the loops below.
           if constexpr (std::is_same_v<M, int> || std::is_same_v<M, std::int64_t>) {
             if (!negative && this->*(field.member) < 0) {
               negative = true;
               error = std::string(field.name) + ": " + std::to_string(this->*(field.member)) + " is below zero";
             }
           }
         }()),
         ...);
      },
      JsonFields());
  if (negative) return false;
  for (std::size_t i = 0; i < missionInfo.size(); ++i) {
    if (missionInfo[i].count < 0) {
      error =
          "missionInfo[" + std::to_string(i) + "].count: " + std::to_string(missionInfo[i].count) + " is below zero";
      return false;
    }
  }
  // An empty list passes only without gravity; a list of 40 is refused either way.
  if ((isUseGravity || !DropDirs.empty()) && DropDirs.size() < static_cast<std::size_t>(kCells)) {
    error = "DropDirs: expected at least 81 entries, got " + std::to_string(DropDirs.size());
    return false;
  }
  for (std::size_t i = 0; i < focus.size(); ++i) {
    if (!OnBoard(focus[i])) {
      error = "focus[" + std::to_string(i) + "]: cell " + std::to_string(focus[i]) + " is off the board";
      return false;
    }
  }
  for (std::size_t cell = 0; cell < panels.size(); ++cell) {
    const auto& list = panels[cell].listinfo;
    for (std::size_t k = 0; k < list.size(); ++k) {
      const PanelData& panel = list[k];
      const std::string where = "panels[" + std::to_string(cell) + "].listinfo[" + std::to_string(k) + "]";
      if (panel.paneltype == PanelType::Stele && !OnBoard(panel.value)) {
        error = where + ".value: stele anchor " + std::to_string(panel.value) + " is off the board";
        return false;
      }
      if (panel.paneltype != PanelType::ConveyerBelt) continue;
      if (!panel.addData) {
        error = where + ".addData: a conveyor belt needs its chain record";
        return false;
      }
      std::string reason;
      const auto info = host::JsonForm::Parse<ConveyerBeltInfo>(*panel.addData, &reason);
      if (!info) {
        error = where + ".addData: " + reason;
        return false;
      }
      if (!OnBoard(info->WaropIndex)) {
        error = where + ".addData: WaropIndex " + std::to_string(info->WaropIndex) + " is off the board";
        return false;
      }
    }
  }
  // These run last and in this order, since CheckSteles needs the anchors bounded above and
  // CheckJewelPieces needs whole trees. The chain stops at the first failure, so error describes
  // that one.
  if (!CheckSquares(*this, error) || !CheckSteles(*this, error) || !CheckColourLayers(*this, error) ||
      !CheckJewelPieces(*this, error) || !CheckBelts(*this, error))
    return false;
  // New pieces draw their colour from these; a stage offering none could not fill its board.
  if (std::none_of(appearColor.begin(), appearColor.end(), [](bool on) { return on; })) {
    error = "appearColor: names no colour";
    return false;
  }
  return true;
}
