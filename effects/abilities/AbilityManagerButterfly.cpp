#include "effects/abilities/AbilityManager.h"

void AbilityManager::Ability_ButterflyButterfly(Board*, ColorType) {}
