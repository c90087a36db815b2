#pragma once
// SpriteArt: the recipes of the sprite book, one per sprite name, in the game's look: glossy sweets
// on a dusk-blue table. Pieces keep one colour and one shape each (red circle, yellow star, green
// hexagon, blue rhombus, purple triangle, orange rounded square) so they read without colour;
// specials add white stripes, a glow, a wrapper ring, colour sectors or wings; layer objects,
// obstacles, goal icons and the user interface follow the same palette.
//
// Names follow the game's own scheme: "item_0c" for the piece of colour c (1 red .. 6 orange),
// "item_<kind>_0c" for coloured kinds, "panel_<kind>_0n" for a layer object at hit level n, and
// the goal icons' names as the heads-up display asks for them ("Mission_LB", "Food_03", ...).

#include <functional>
#include <string>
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
};

// The whole catalogue, placeholder first.
std::vector<SpriteRecipe> SpriteRecipes();

// The six display colours of the pieces, index colour - 1.
Color PieceColor(int colour);

}  // namespace host::sdl
