#include "effects/abilities/AbilityManager.h"

void AbilityManager::Ability_Ghost(Board*, Callback complete, bool) {
  if (complete) complete();
}
