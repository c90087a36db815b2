#include "app/play/PlayScene.h"

#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/layers/PanelManager.h"
#include "board/outline/Border.h"
#include "board/pieces/ItemManager.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "frame/DebugLog.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "services/TestErrorReport.h"

PlayScene PlayScene::Build() {
  PlayScene scene;
  scene.root = host::GameObject::Create(kName);
  // Everything is added first and woken together, so each Awake finds the others.
  scene.root->SetActive(false);
  scene.root->AddComponent<ObjectPool>();
  scene.root->AddComponent<PanelManager>()->List_Panel = PanelManager::RegisterTemplates();
  scene.root->AddComponent<ItemManager>()->List_Item = ItemManager::RegisterTemplates();
  scene.mission = scene.root->AddComponent<MissionManager>();
  scene.match = scene.root->AddComponent<MatchManager>();
  scene.match->m_gameField = host::GameObject::Create("GameField", &scene.root->transform());
  scene.match->Board_Prefab = Board::RegisterTemplates();
  scene.match->m_border = Border::Create(scene.match->m_gameField);
  // The game records no effects (its tests read them from a scene of their own).
  scene.root->AddComponent<EffectManager>()->m_Record = false;
  scene.root->AddComponent<AbilityManager>();
  scene.root->SetActive(true);
  // The issue reports (kept across scene loads) and the testers' log console with its test button.
  TestErrorReport* report = host::FindObjectOfType<TestErrorReport>();
  if (!report) report = host::GameObject::Create("TestErrorReport")->AddComponent<TestErrorReport>();
  DebugLog::Create(nullptr)->onTestReport = [ref = host::Ref<TestErrorReport>(report)] {
    if (ref) ref->OnClickTestReport();
  };
  return scene;
}
