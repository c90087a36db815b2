#include "effects/abilities/AbilityManager.h"

void AbilityManager::Ability_ZerevOzu(Board*, int, Callback complete) {
  if (complete) complete();
}
