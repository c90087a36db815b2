#pragma once
// SpriteArt: the recipes of the sprite book, one per sprite name, in the game's look: glossy sweets
// on a dusk-blue table. Pieces keep one colour and one shape each (red circle, yellow star, green
// hexagon, blue rhombus, purple triangle, orange rounded square) so they read without colour;
// specials add white stripes, a glow, a wrapper ring, colour sectors or wings; layer objects,
// obstacles, goal icons and the user interface follow the same palette.
//
// Names are the ones the game's templates ask for: "<kind>_<colour>" for a coloured piece
// ("piece_red", "line_x_blue", "chameleon_turn_green"; colours red, yellow, green, blue, purple,
// orange), the bare kind for a colourless one ("rainbow", "donut"), "panel_<PanelType>_<n>" for a
// layer object with n hit points left ("panel_Bread_Block_3"; a kind with one picture has no
// number). The goal icons and screens keep their own names ("item_01", "panel_bread_01",
// "Mission_LB", "Food_03", ...), most of them aliases of the board's pictures.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl/SpriteCanvas.h"

namespace host::sdl {

struct SpriteRecipe {
  std::string name;
  int width = 128, height = 128;      // pixels in the atlas
  float pixelsPerUnit = 128 / 0.72f;  // 128 px fill one board cell
  int border = 0;                     // slice border on every side, pixels (0: not sliced)
  std::function<void(SpriteCanvas&)> paint;
  bool boardScale = true;  // painted at the board's scale (the user interface's are not)
  // The point the sprite's position stands for, as a share of its size from its lower left corner.
  float pivotX = 0.5f, pivotY = 0.5f;
};

// The whole catalogue, placeholder first.
std::vector<SpriteRecipe> SpriteRecipes();
// Second names of recipes: {alias, recipe name}.
std::vector<std::pair<std::string, std::string>> SpriteAliases();

// The six display colours of the pieces, index colour - 1.
Color PieceColor(int colour);

}  // namespace host::sdl
