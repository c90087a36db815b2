// The cloud saved game over the desktop game-services client: every save and load outcome with its
// notice, copies the store would refuse, the round trip and the later of two copies.

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frame/SecurityPlayerPrefs.h"
#include "host/clients/ClientSwitches.h"
#include "host/io/JsonForm.h"
#include "services/AdManager.h"
#include "tests/services/ServiceScene.h"

namespace {

using brillora_test::ServiceScene;
using Type = GPGS_Manager::SaveGameType;

// A progress the store holds.
void Store(int gold, std::vector<int> boosters = {4, 5, 6}) {
  GameData g;
  g.MyGold = gold;
  g.MyItemCnt = std::move(boosters);
  ASSERT_TRUE(g.SaveData_PlayerPrefs(true));
}

void WriteCopy(const std::filesystem::path& folder, const std::string& id, const std::string& bytes,
               std::int64_t playedTime) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / (id + ".bytes"), std::ios::binary) << bytes;
  std::ofstream(folder / (id + ".json")) << nlohmann::json{{"playedTime", playedTime}, {"description", "x"}}.dump();
}

TEST(CloudSaveTest, EverySaveAndLoadOutcomeEndsWithItsNoticeAndTheOverlayHidden) {
  struct Case {
    const char* name;
    Type type;
    const char* switchName;
    ServiceWindow window;  // active during the request; notice_window for none
    int text;              // -1: no notice
    const char* code;
  };
  const Case cases[] = {
      {"saved", Type::Save, nullptr, ServiceWindow::notice_window, 192, ""},
      {"saved, shop open", Type::Save, nullptr, ServiceWindow::shop_window, -1, ""},
      {"saved, ad-free open", Type::Save, nullptr, ServiceWindow::ad_free_window, -1, ""},
      {"commit fails", Type::Save, "commit-fails", ServiceWindow::notice_window, 193, "1012"},
      {"commit fails, shop open", Type::Save, "commit-fails", ServiceWindow::shop_window, -1, ""},
      {"open fails", Type::Save, "open-fails", ServiceWindow::notice_window, 193, "1011"},
      {"open fails, shop open", Type::Save, "open-fails", ServiceWindow::shop_window, 193, "1011"},
      {"loaded", Type::Load, nullptr, ServiceWindow::notice_window, 195, ""},
      {"loaded, ad-free open", Type::Load, nullptr, ServiceWindow::ad_free_window, 195, ""},
      {"load open fails", Type::Load, "open-fails", ServiceWindow::shop_window, 196, "1021"},
      {"read fails", Type::Load, "read-fails", ServiceWindow::notice_window, 196, "1022"},
      {"read empty", Type::Load, "read-empty", ServiceWindow::shop_window, 196, "1022"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceScene s;
    Store(700);
    s.SignIn();
    if (c.type == Type::Load) s.Request(Type::Save);  // a copy to load
    s.notices.clear();
    s.loading.clear();
    if (c.switchName) host::ClientSwitches::Set(c.switchName);
    if (c.window != ServiceWindow::notice_window) s.active.insert(c.window);
    s.Request(c.type);
    EXPECT_EQ(s.notices, c.text < 0 ? std::vector<std::string>{} : std::vector<std::string>{ServiceScene::Text(c.text, c.code)});
    ASSERT_EQ(s.loading.size(), 2u);
    EXPECT_EQ(s.loading.front(), std::make_pair(true, LoadingType::Circle));
    EXPECT_FALSE(s.loading.back().first);
  }
}

TEST(CloudSaveTest, SaveThenLoadRoundTripsTheProgress) {
  ServiceScene s;
  Store(1234, {7, 8, 9});
  s.SignIn();
  s.Request(Type::Save);
  ASSERT_EQ(s.notices, std::vector<std::string>{ServiceScene::Text(192)});
  GameData saved;
  saved.LoadData_PlayerPrefs(true);
  const std::string savedJson = *host::JsonForm::Write(saved);

  Store(5, {0, 0, 0});
  s.held.insert(ServiceWindow::option_window);
  s.Request(Type::Load);
  EXPECT_EQ(s.gpgs->Progress().MyGold, 1234);
  EXPECT_EQ(*host::JsonForm::Write(s.gpgs->Progress()), savedJson);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), 1234);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem2"), 9);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"map", "figures", "options"}));
}

TEST(CloudSaveTest, ACopyThatIsNoProgressChangesNothing) {
  const std::pair<const char*, std::string> copies[] = {
      {"bad JSON", "{\"MyGold\":"},
      {"not UTF-8", std::string("{\"MyGold\":1,\"x\":\"\xff\xfe\"}")},
      {"refused by the store", R"({"MyGold":999,"MyItemCnt":[1]})"},
      {"wrong type", R"({"MyGold":"lots"})"},
  };
  for (const auto& [name, bytes] : copies) {
    SCOPED_TRACE(name);
    ServiceScene s;
    Store(321);
    s.gpgs->Progress().MyGold = 321;
    s.SignIn();
    WriteCopy(s.Cloud(), "device", bytes, 10);
    s.Request(Type::Load);
    EXPECT_EQ(s.notices, std::vector<std::string>{ServiceScene::Text(196, "1022")});
    EXPECT_EQ(s.gpgs->Progress().MyGold, 321);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), 321);
    EXPECT_TRUE(s.calls.empty());
  }
}

TEST(CloudSaveTest, OfTwoCopiesTheLaterSaveLoadsAcrossMidnight) {
  ServiceScene s;
  Store(1);
  s.SignIn();
  using namespace std::chrono;
  const sys_days day{year{2026} / 12 / 30};
  auto copy = [](int gold) {
    GameData g;
    g.MyGold = gold;
    g.MyItemCnt = {0, 0, 0};
    return *host::JsonForm::Write(g);
  };
  WriteCopy(s.Cloud(), "evening", copy(2300), GPGS_Manager::PlayedTimeTicks(day + hours(23)));
  WriteCopy(s.Cloud(), "morning", copy(800), GPGS_Manager::PlayedTimeTicks(day + days(1) + hours(8)));
  s.Request(Type::Load);
  EXPECT_EQ(s.gpgs->Progress().MyGold, 800);
  // 0001-01-01 is tick 0; the Unix epoch is the known offset.
  EXPECT_EQ(GPGS_Manager::PlayedTimeTicks(system_clock::time_point{}), 621355968000000000);
}

TEST(CloudSaveTest, SignedOutRequestsSignInFirstOnlyWhenAsked) {
  ServiceScene s;
  Store(50);
  // A save after a purchase while signed out does nothing at all.
  s.gpgs->OpenSavedGame(GPGS_Manager::kSavedGame, Type::Save, false, LoadingType::Icon);
  s.driver.Step(4);
  EXPECT_TRUE(s.loading.empty());
  EXPECT_TRUE(s.notices.empty());
  // From the options window: sign-in, then the save with the circle overlay.
  s.Request(Type::Save);
  s.driver.Step(4);
  EXPECT_TRUE(s.gpgs->bLogin);
  EXPECT_TRUE(s.gpgs->LoginChk());
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("Login"), 1);
  EXPECT_EQ(s.notices, std::vector<std::string>{ServiceScene::Text(192)});
  ASSERT_FALSE(s.loading.empty());
  EXPECT_EQ(s.loading.front(), std::make_pair(true, LoadingType::Circle));
  // A failed sign-in drops the waiting request.
  s.gpgs->LogoutGPGS();
  host::ClientSwitches::Set("sign-in-fails");
  s.notices.clear();
  s.Request(Type::Load);
  s.driver.Step(4);
  EXPECT_TRUE(s.notices.empty());
  EXPECT_EQ(s.gpgs->m_SaveGameChk, Type::None);
  EXPECT_TRUE(s.driver.HasLog("로그인실패!"));
}

TEST(CloudSaveTest, ALoadedAdFreeCopyRemovesTheBanners) {
  ServiceScene s;
  Store(1);
  s.SignIn();
  GameData g;
  g.MyItemCnt = {0, 0, 0};
  g.AdsFreeChk = true;
  WriteCopy(s.Cloud(), "device", *host::JsonForm::Write(g), 1);
  AdManager* ads = AdManager::Instance();
  int destroyed = 0;
  struct Counting : AdBase {
    int* count = nullptr;
    bool IsAdRewardedReady() const override { return false; }
    bool IsAdInterstitialReady() const override { return false; }
    bool IsBannerReady() const override { return false; }
    void LoadInterstitial() override {}
    bool ShowInterstitial(Callback) override { return false; }
    void LoadRewardedVideo() override {}
    bool ShowRewardedVideo(Callback, Callback) override { return false; }
    void LoadBanner() override {}
    void BannerDestory() override { ++*count; }
    void Banner_Top_Show() override {}
    void Banner_Bottom_Show() override {}
    void Banner_Top_Hide() override {}
    void Banner_Bottom_Hide() override {}
    void ShowRewardedVideoLog(std::string_view) override {}
  };
  auto* counting = ads->gameObject()->AddComponent<Counting>();
  counting->count = &destroyed;
  ads->AdManagers.push_back(counting);
  s.Request(Type::Load);
  EXPECT_TRUE(s.gpgs->Progress().AdsFreeChk);
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
