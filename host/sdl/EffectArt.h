#pragma once
// EffectArt: the sprite book's recipes for the visual effects: particle sheets ("<sheet>_<k>", a chip
// and a crumb per bundle), glows and smoke, the twin beams, butterflies and line-and-bomb emblems of
// the six colours, the five gravity arrows (the fall they show: from above "U", below "D", the left
// "L", the right "R", several "List") and the board's outline strip, which repeats along its length.

#include <vector>

#include "host/sdl/SpriteArt.h"

namespace host::sdl {

void AddEffectRecipes(std::vector<SpriteRecipe>& out);

}  // namespace host::sdl
