#include "board/flow/MissionManager.h"

void MissionManager::Awake() {
  if (!instance) instance = this;
}

void MissionManager::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void MissionManager::MissionApply(host::GameObject* obj, MissionType type, MissionKind kind) {
  (void)obj;
  m_Reports.push_back({type, kind});
}

Item* MissionManager::CreatFoodItem(Board* bd, bool istop) {
  (void)bd;
  (void)istop;
  return nullptr;
}
