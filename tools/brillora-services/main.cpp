// brillora-services: runs one of the game's phone services headless, on the desktop stand-ins and
// the settings store of a data folder, and prints what came of it as one JSON line.
//
//   brillora-services [--data DIR] [--utc TIME] [--switch NAME]... COMMAND

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/GameData.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "host/clients/AdClient.h"
#include "host/clients/ClientRecord.h"
#include "host/clients/ClientSwitches.h"
#include "host/clients/GameServicesClient.h"
#include "host/clients/StoreClient.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/io/JsonForm.h"
#include "host/io/PreferenceStore.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "services/AdManager.h"
#include "services/AdMob_Manager.h"
#include "services/FirebaseManager.h"
#include "services/GPGS_Manager.h"
#include "services/InAppPurchaser.h"
#include "services/ServiceHooks.h"

namespace {

constexpr const char* kUsage =
    "usage: brillora-services [--data DIR] [--utc TIME] [--switch NAME]... COMMAND\n"
    "  --data DIR     the data folder: settings store, service records, the cloud/ folder\n"
    "                 (default: the game's own data folder)\n"
    "  --utc TIME     the clock's UTC time, ISO 8601 (2026-12-31T11:00:00Z)\n"
    "  --switch NAME  turns a stand-in's failure switch on (repeatable)\n"
    "commands:\n"
    "  cloud save|load      writes or reads the cloud saved game (signing in first)\n"
    "  buy KIND [--shop]    buys a product (gold_1..gold_6, free_ads, bank, package, package2,\n"
    "                       package3, or its number); --shop: with the shop window open\n"
    "  ad interstitial|rewarded\n"
    "                       shows an ad that ends at once\n"
    "Prints one JSON line; exit status 0 when the command ran, 2 on a bad command line.\n";

int Bad(const std::string& why) {
  std::cerr << "brillora-services: " << why << "\n" << kUsage;
  return 2;
}

// Steps frames (sleeping a little, since the ad client answers from its own thread) until `done`.
template <class F>
bool StepUntil(host::testing::Driver& driver, F done, int frames = 600) {
  for (int i = 0; i < frames && !done(); ++i) {
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

nlohmann::json Progress() {
  GameData stored;
  stored.LoadData_PlayerPrefs(true);
  const std::optional<std::string> text = host::JsonForm::Write(stored);
  return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

nlohmann::json Goods() {
  GameData stored;
  stored.LoadData_PlayerPrefs(true);
  return {{"gold", stored.MyGold}, {"boosters", stored.MyItemCnt}, {"bank", stored.MyBank}, {"adFree", stored.AdsFreeChk}};
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path data;
  std::optional<std::chrono::system_clock::time_point> utc;
  std::vector<std::string> switches;
  std::vector<std::string> words;
  bool shop = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--shop") {
      shop = true;
      continue;
    }
    if (arg == "--data" || arg == "--utc" || arg == "--switch") {
      if (i + 1 >= argc) return Bad(arg + " needs a value");
      const std::string value = argv[++i];
      if (arg == "--data") {
        // An empty value (an unset variable) must not fall back to the player's own folder.
        if (value.empty()) return Bad("--data needs a folder");
        data = value;
      }
      if (arg == "--switch") {
        if (!host::ClientSwitches::Set(value)) return Bad("--switch: no such switch: " + value);
        switches.push_back(value);
      }
      if (arg == "--utc") {
        const auto t = TimeManager::ParseIso(value);
        if (!t) return Bad("--utc: not an ISO 8601 UTC time: " + value);
        utc = std::chrono::time_point_cast<std::chrono::system_clock::duration>(*t);
      }
      continue;
    }
    if (arg.rfind("--", 0) == 0) return Bad("unknown option " + arg);
    words.push_back(arg);
  }
  if (words.empty()) return Bad("a command is needed");
  const std::string& command = words[0];
  const std::string what = words.size() > 1 ? words[1] : "";
  std::optional<int> kind;
  if (command == "cloud") {
    if (words.size() != 2 || (what != "save" && what != "load")) return Bad("cloud save|load");
  } else if (command == "buy") {
    if (words.size() != 2) return Bad("buy KIND");
    kind = InAppPurchaser::KindOf(what);
    if (!kind) return Bad("buy: not a product name or number: " + what);
  } else if (command == "ad") {
    if (words.size() != 2 || (what != "interstitial" && what != "rewarded")) return Bad("ad interstitial|rewarded");
  } else {
    return Bad("unknown command " + command);
  }
  if (shop && command != "buy") return Bad("--shop goes with buy");
  if (data.empty()) data = host::FilePreferenceStore::DefaultFolder();
  std::error_code ec;
  if (std::filesystem::exists(data, ec) && !std::filesystem::is_directory(data, ec))
    return Bad("--data " + data.string() + ": not a folder");
  if (!std::filesystem::exists(data, ec) && !std::filesystem::create_directories(data, ec))
    return Bad("--data " + data.string() + ": cannot be made: " + ec.message());
  if (const std::string why = host::ClientRecord::Unusable(data); !why.empty())
    return Bad("--data " + data.string() + ": " + why);

  // A fresh host, then the real stand-ins and store in the data folder.
  host::testing::Driver driver;
  for (const std::string& name : switches) host::ClientSwitches::Set(name);
  host::ClientRecord::SetDataFolder(data);
  auto store = std::make_unique<host::FilePreferenceStore>(data / "preferences.dat");
  // A saved progress that cannot be read is left alone: nothing may be bought or saved over it.
  if (!store->writable()) return Bad("--data " + data.string() + ": preferences.dat cannot be read; left as it is");
  host::PreferenceStore::Install(std::move(store));
  if (utc) driver.SetWallClock(*utc);
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  TableDataManager* tables = TableDataManager::Instance();
  tables->Load_LocalizingTable();
  tables->LocalTextSetting("en");
  tables->Load_Shop();
  TimeManager::GetOrCreate();
  FirebaseManager::SetLogFolder(data);

  std::vector<std::string> notices;
  ServiceHooks::Notice = [&](const std::string& text) { notices.push_back(text); };
  ServiceHooks::IsActive = [shop](ServiceWindow w) { return shop && w == ServiceWindow::shop_window; };
  ServiceHooks::IsHeld = ServiceHooks::IsActive;

  host::GameObject* root = host::GameObject::Create("Services");
  root->SetActive(false);
  AdManager* ads = root->AddComponent<AdManager>();
  GPGS_Manager* gpgs = root->AddComponent<GPGS_Manager>();
  if (command == "ad") {
    host::AdClient::Config config = host::AdClient::Settings();
    config.loadDelaySeconds = 0;
    config.countdownSeconds = 0;
    host::AdClient::Configure(config);
    ads->AdManagers.push_back(root->AddComponent<AdMob_Manager>());
  }
  root->SetActive(true);
  // The saved progress as the game loads it at start-up (a first run gets its starting boosters).
  gpgs->Progress().LoadData_PlayerPrefs(false);
  if (gpgs->Progress().GamePlayFirst) SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
  driver.Step();

  nlohmann::json out;
  if (command == "cloud") {
    if (!host::GameServicesClient::IsAuthenticated()) {
      gpgs->LoginGPGS();
      StepUntil(driver, [] { return host::GameServicesClient::IsAuthenticated(); }, 10);
    }
    gpgs->OpenSavedGame(GPGS_Manager::kSavedGame,
                        what == "save" ? GPGS_Manager::SaveGameType::Save : GPGS_Manager::SaveGameType::Load, true,
                        LoadingType::Circle);
    StepUntil(driver, [&] { return !notices.empty(); }, 10);
    out = {{"notice", notices.empty() ? nlohmann::json() : nlohmann::json(notices.back())}, {"progress", Progress()}};
  } else if (command == "buy") {
    const nlohmann::json before = Goods();
    InAppPurchaser::ListenToStore();
    host::StoreClient::Buy(*kind, InAppPurchaser::NameOf(*kind));
    StepUntil(driver, [] { return host::StoreClient::Pending() == 0; }, 10);
    driver.Step(4);  // the cloud save of a signed-in player
    out = {{"before", before}, {"after", Goods()}};
  } else {
    std::vector<std::string> callbacks;
    const auto a = AdManager::SubscribeShowInterstitialEndCall([&] { callbacks.push_back("close"); });
    const auto b = AdManager::SubscribeShowRewardEndCall([&] { callbacks.push_back("close"); });
    if (what == "interstitial") {
      ads->LoadInterstitial();
      StepUntil(driver, [&] { return ads->IsAdInterstitialReady(); }, 200);
      ads->ShowInterstitial([&] { callbacks.push_back("callback"); }, true);
    } else {
      ads->LoadRewardedVideo();
      StepUntil(driver, [&] { return ads->IsAdRewardedReady(); }, 200);
      ads->ShowRewardedVideo("Tool", [&] { callbacks.push_back("reward"); });
    }
    StepUntil(driver, [&] { return !ads->IsShowAd; }, 400);
    // A reward reported late still arrives.
    for (int i = 0; i < 10; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      driver.Step();
    }
    AdManager::Unsubscribe(a);
    AdManager::Unsubscribe(b);
    out = {{"callbacks", callbacks}, {"timeScale", host::Time::timeScale()}, {"IsShowAd", ads->IsShowAd}};
  }
  host::PreferenceStore::Current().Save();
  std::cout << out.dump() << std::endl;
  return 0;
}
