#include "effects/abilities/AbilityManager.h"

void AbilityManager::Ability_CakePanel(Board*, Callback complete) {
  if (complete) complete();
}
