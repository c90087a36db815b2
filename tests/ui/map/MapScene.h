#pragma once
// A headless world map on the real frame object: a UI camera and root, the GameManager (whose
// start-up loads the saved progress and the tables), the window manager and the map screen. The store is filled
// before start-up, so each case begins from the progress it names.

#include <filesystem>
#include <functional>
#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/audio/AudioClip.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "ui/map/StageItem.h"
#include "ui/map/StageItemManager.h"
#include "ui/map/WorldMapBuilder.h"
#include "ui/windows/WindowTemplates.h"

namespace brillora_test {

class MapScene {
 public:
  // `cleared` stages cleared, each with `stars` best stars.
  // `beforeStartUp` runs once the settings are loaded, before the frame object starts (a test's
  // time server, wall clock or stored values).
  explicit MapScene(int cleared, int stars = 2, const std::function<void(host::testing::Driver&)>& beforeStartUp = {}) {
    driver.SetScreenSize(540, 960);
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    if (beforeStartUp) beforeStartUp(driver);
    host::AudioClips::LoadFolder(std::filesystem::path(BRILLORA_RES_DIR) / "Sound");
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", static_cast<int>(TableDataManager::Language::EN));
    SecurityPlayerPrefs::SetInt("CurrentStage", cleared);
    StageItem::isNextPlayButtonClick = false;
    auto* cam = host::GameObject::Create("UICamera");
    cam->SetLayer(host::Camera::kUiLayer);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<host::Camera>(host::Camera::Role::UI);
    host::GameObject* root = host::GameObject::Create("UI Root");
    root->SetLayer(host::Camera::kUiLayer);
    root->AddComponent<host::UIRoot>();
    root->AddComponent<host::UIPanel>();
    game = host::GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameManager::hooks.StartGame = [this](int stage) { started.push_back(stage); };
    WindowTemplates::Register();
    WindowTemplates::CreateManager(root);
    mapRoot = WorldMapBuilder::Build(root);
    uiRoot = root;
    map = mapRoot->GetComponent<StageItemManager>();
    // Start-up: the saved progress and the tables.
    driver.Step(12);
    for (int s = 1; s <= cleared; ++s) game->m_GameData.SetBestStarCount(s, stars);
    map->Init(true);
    // The list springs to the player's row.
    driver.Advance(2);
  }
  ~MapScene() { GameManager::hooks.StartGame = {}; }

  int Plays(const std::string& clip) const {
    int n = 0;
    for (const std::string& s : driver.soundsPlayed()) n += s == clip;
    return n;
  }

  host::testing::Driver driver;
  GameManager* game = nullptr;
  host::GameObject* uiRoot = nullptr;
  host::GameObject* mapRoot = nullptr;
  StageItemManager* map = nullptr;
  std::vector<int> started;
};

}  // namespace brillora_test
