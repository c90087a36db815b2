#include "effects/abilities/AbilityManager.h"

#include "board/flow/MatchManager.h"
#include "effects/fx/EffectManager.h"

void AbilityManager::Awake() {
  if (!instance) instance = this;
  port_ = this;
}

void AbilityManager::Start() {
  m_MatchMgr = MatchManager::Instance();
  m_EffectMgr = EffectManager::Instance();
}

void AbilityManager::OnDestroy() {
  if (port_ == this) port_ = nullptr;
  if (instance.get() == this) instance = nullptr;
}

host::Routine AbilityManager::Shot_Dir(Board*, SQR_DIR, bool, float) { co_return; }
host::Routine AbilityManager::BigShot_Dir(Board*, SQR_DIR, bool, bool) { co_return; }
host::Routine AbilityManager::Co_Shake(float) { co_return; }
