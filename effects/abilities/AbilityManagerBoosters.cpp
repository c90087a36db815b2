#include "effects/abilities/AbilityManager.h"

host::Routine AbilityManager::Hammer(Board*, Callback) { co_return; }
host::Routine AbilityManager::CrossBomb(Board*, Callback) { co_return; }
host::Routine AbilityManager::ColorThunder(Board*, Callback) { co_return; }
