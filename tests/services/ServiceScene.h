#pragma once
// A headless scene for the services: the real stand-ins writing in a fresh data folder, the
// shipped settings and texts, and the window hooks recording what the services ask of them.

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "frame/TableDataManager.h"
#include "host/clients/ClientRecord.h"
#include "host/core/GameObject.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "services/GPGS_Manager.h"
#include "services/ServiceHooks.h"

namespace brillora_test {

struct ServiceScene {
  host::testing::Driver driver;
  std::filesystem::path data;
  GPGS_Manager* gpgs = nullptr;
  std::vector<std::string> notices;
  std::vector<std::pair<bool, LoadingType>> loading;
  std::set<ServiceWindow> active, held;
  std::vector<std::string> calls;

  ServiceScene() {
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    data = std::filesystem::temp_directory_path() /
           ("brillora_services_" + std::string(test->test_suite_name()) + "_" + test->name());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    host::ClientRecord::SetDataFolder(data);
    TableDataManager* tables = TableDataManager::Instance();
    tables->m_LocalizingData.clear();
    tables->Load_LocalizingTable();
    tables->LocalTextSetting("en");
    tables->m_ShopList.clear();
    tables->Load_Shop();
    ServiceHooks::Reset();
    ServiceHooks::Notice = [this](const std::string& text) { notices.push_back(text); };
    ServiceHooks::SetLoading = [this](bool show, LoadingType type) { loading.emplace_back(show, type); };
    ServiceHooks::IsActive = [this](ServiceWindow w) { return active.count(w) > 0; };
    ServiceHooks::IsHeld = [this](ServiceWindow w) { return held.count(w) > 0 || active.count(w) > 0; };
    ServiceHooks::RebuildMapStages = [this] { calls.push_back("map"); };
    ServiceHooks::RebuildPlayerFigures = [this] { calls.push_back("figures"); };
    ServiceHooks::OptionWindowSetUp = [this] { calls.push_back("options"); };
    gpgs = host::GameObject::Create("GPGS_Manager")->AddComponent<GPGS_Manager>();
  }
  ~ServiceScene() { ServiceHooks::Reset(); }

  static std::string Text(int id, const char* code = "") {
    return TableDataManager::Instance()->GetLocalizeText(id) + code;
  }
  void SignIn() {
    gpgs->LoginGPGS();
    driver.Step(2);
  }
  // A saved-game request from the options window, answered.
  void Request(GPGS_Manager::SaveGameType type) {
    gpgs->OpenSavedGame(GPGS_Manager::kSavedGame, type, true, LoadingType::Circle);
    driver.Step(4);
  }
  std::filesystem::path Cloud() const { return data / "cloud" / "rf_sd"; }
};

}  // namespace brillora_test
