#include "app/play/PlayScene.h"

#include <exception>
#include <string>

#include "board/cells/Board.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/layers/PanelManager.h"
#include "board/outline/Border.h"
#include "board/pieces/ItemManager.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "frame/DebugLog.h"
#include "frame/ObjectPool.h"
#include "host/clients/AdClient.h"
#include "host/core/GameObject.h"
#include "host/io/Settings.h"
#include "services/AdManager.h"
#include "services/AdMob_Manager.h"
#include "services/FirebaseManager.h"
#include "services/GPGS_Manager.h"
#include "services/TestErrorReport.h"

namespace {

// The desktop ad client's timing and paid value, from the settings when they name them.
void ConfigureAds() {
  host::AdClient::Config config = host::AdClient::Settings();
  auto number = [](std::string_view key, double fallback) {
    if (!host::Settings::Has(key)) return fallback;
    try {
      return std::stod(host::Settings::Get(key));
    } catch (const std::exception&) {
      return fallback;
    }
  };
  config.loadDelaySeconds = number("ad_load_delay_s", config.loadDelaySeconds);
  config.countdownSeconds = number("ad_countdown_s", config.countdownSeconds);
  config.paidMicros = static_cast<std::int64_t>(number("ad_paid_micros", static_cast<double>(config.paidMicros)));
  config.currency = host::Settings::Get("ad_currency", config.currency);
  host::AdClient::Configure(config);
}

}  // namespace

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
  // The phone services: ads (one provider), game services and analytics.
  ConfigureAds();
  host::GameObject* services = host::GameObject::Create("Services", &scene.root->transform());
  scene.ads = services->AddComponent<AdManager>();
  scene.ads->AdManagers.push_back(services->AddComponent<AdMob_Manager>());
  services->AddComponent<GPGS_Manager>();
  services->AddComponent<FirebaseManager>();
  // The board's analytics go to the scene's analytics door, and only there.
  MatchHooks::LogEvent = [](std::string_view name, int stage, int value) {
    FirebaseManager::Instance()->LogByName(name, stage, value);
  };
  scene.root->SetActive(true);
  // The issue reports (kept across scene loads) and the testers' log console with its test button.
  TestErrorReport* report = host::FindObjectOfType<TestErrorReport>();
  if (!report) report = host::GameObject::Create("TestErrorReport")->AddComponent<TestErrorReport>();
  DebugLog::Create(nullptr)->onTestReport = [ref = host::Ref<TestErrorReport>(report)] {
    if (ref) ref->OnClickTestReport();
  };
  return scene;
}
