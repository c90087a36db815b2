#include "effects/abilities/AbilityManager.h"

void AbilityManager::Ability_LineX(Board*, ColorType) {}
void AbilityManager::Ability_LineY(Board*, ColorType) {}
void AbilityManager::Ability_Cross(Board*, ColorType) {}
void AbilityManager::Ability_Bomb(Board*, Item*, int, Callback complete) {
  if (complete) complete();
}
void AbilityManager::Ability_Rainbow(Board*, Callback complete) {
  if (complete) complete();
}
void AbilityManager::Ability_Butterfly(Board*, ColorType, int) {}
void AbilityManager::Ability_BonusCross(Board*) {}
void AbilityManager::Ability_BonusBomb(Board*, int) {}

host::Routine AbilityManager::Co_Ability_RainBowColorBrust(Board*, ColorType, Callback complete) {
  if (complete) complete();
  co_return;
}
