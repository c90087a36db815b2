#include "ui/StageItemManager.h"

#include "frame/GameData.h"

void StageItemManager::Awake() {
  instance = this;
  GameData::MapCurrentStage = []() -> std::optional<int> {
    if (const StageItemManager* map = Instance()) return map->CurrentStage;
    return std::nullopt;
  };
}
