#include "effects/abilities/AbilityManager.h"

void AbilityManager::Ability_RainbowNormal(Board*, Callback complete) {
  if (complete) complete();
}
void AbilityManager::Ability_RainbowButterfly(Board*) {}
void AbilityManager::Ability_RainbowLine(Board*) {}
void AbilityManager::Ability_RainbowCross(Board*) {}
void AbilityManager::Ability_RainbowBomb(Board*) {}
void AbilityManager::Ability_RainbowRainbow(Board*, Callback complete) {
  if (complete) complete();
}
