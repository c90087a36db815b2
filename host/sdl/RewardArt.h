#pragma once
// RewardArt: the sprite book's recipes for the in-stage reward box: the gift box ("reward_box"), its
// shine ("reward_shine") and the extra-moves prize ("reward_moves"). The booster prizes use the
// heads-up display's booster pictures and the gold prizes the coins.

#include <vector>

#include "host/sdl/SpriteArt.h"

namespace host::sdl {

void AddRewardRecipes(std::vector<SpriteRecipe>& out);

}  // namespace host::sdl
