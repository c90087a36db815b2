#include "ui/StageItemManager.h"

StageItemManager* StageItemManager::Instance = nullptr;

StageItemManager::StageItemManager() { Instance = this; }

StageItemManager::~StageItemManager() {
  if (Instance == this) Instance = nullptr;
}
