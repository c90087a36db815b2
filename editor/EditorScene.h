#pragma once
// EditorScene: builds the editor's objects under a parent (the editor window's root, or a test's):
// the palette buttons with their entries from the palette text, the spawn-line check boxes, the
// count text and the field of 81 cells, with the names EditorManager finds.
//
// Palette text: one entry per line, '|' between the fields "button|kind|type|colour|defence|value";
// kind Item (type an ItemType, colour a ColorType), Panel (type a PanelType, defence, value), Drop
// (type a DROP_DIR) or Etc (type Focus). Blank lines and lines starting with '#' are skipped. Rows of
// one button form its group, in file order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/Comp.h"

class EditorManager;
namespace host {
class Transform;
}

class EditorScene {
 public:
  struct Row {
    std::string button;
    CompType kind = CompType::Item;
    ItemType item = ItemType::Normal;
    ColorType colour = ColorType::None;
    PanelType panel = PanelType::Default_Full;
    int defence = 0;
    int value = 0;
    DROP_DIR drop = DROP_DIR::U;
  };
  // The rows of a palette text, or nothing with the first bad line ("line 12: ...") in `error`.
  static std::optional<std::vector<Row>> ParsePalette(std::string_view text, std::string& error);
  // The palette of the resource folder ("Editor/palette"); nothing with one log line.
  static std::optional<std::vector<Row>> LoadPalette();
  // The sprite a row's entry shows, named as the board draws that piece or layer.
  static std::string PictureOf(const Row& row);

  // Builds the scene below `parent` and gives its controller (its Start loads the stage).
  static EditorManager* Build(host::Transform* parent, const std::vector<Row>& palette, int stage, int set);
};
