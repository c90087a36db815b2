#include "effects/abilities/AbilityManager.h"

void AbilityManager::Ability_LineLine(ColorType) {}
void AbilityManager::Ability_LineXButterfly() {}
void AbilityManager::Ability_LineYButterfly() {}
void AbilityManager::Ability_CrossButterfly() {}
void AbilityManager::Ability_CrossLine(ColorType) {}
void AbilityManager::Ability_BombButterfly(Board*) {}
void AbilityManager::Ability_BombLine(ColorType, Callback complete) {
  if (complete) complete();
}
void AbilityManager::Ability_BombCross(ColorType, Callback complete) {
  if (complete) complete();
}
void AbilityManager::Ability_BombBomb(Board*, int, Callback complete) {
  if (complete) complete();
}
