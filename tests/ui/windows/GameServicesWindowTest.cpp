// The options window's cloud save and load and the game-services window: a sign-in wait of at most
// 100 checks under the circle overlay before the saved game "rf_sd" opens, lists that open once a
// sign-in succeeds, and sign-out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "WindowScene.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/clients/ClientRecord.h"
#include "host/clients/ClientSwitches.h"
#include "host/clients/GameServicesClient.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "services/GPGS_Manager.h"
#include "ui/screens/Loading.h"
#include "ui/windows/GameCenterWindow.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/OptionWindow.h"
#include "ui/windows/ServiceWindows.h"

namespace {

using brillora_test::WindowScene;
using Client = host::GameServicesClient;

struct Services : WindowScene {
  Services() {
    WindowTemplates::Register();
    TableDataManager* tables = TableDataManager::Instance();
    tables->m_LocalizingData.clear();
    tables->Load_LocalizingTable();
    tables->LocalTextSetting("en");
    InState(GAMESTATE::WorldMap);
    // Tests run in parallel processes: a folder of this one.
    folder = std::filesystem::path(::testing::TempDir()) / ("l2b_games_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    host::ClientRecord::SetDataFolder(folder);
    host::GameObject* o = host::GameObject::Create("Loading");
    loading = o->AddComponent<Loading>();
    loading->root = host::GameObject::Create("Root", &o->transform());
    loading->loading1 = host::GameObject::Create("Circle", &o->transform());
    ServiceWindows::Wire();
    gpgs = GPGS_Manager::Instance();
    ui.driver.Step();
  }
  ~Services() {
    ServiceHooks::Reset();
    host::ClientRecord::Reset();
    std::filesystem::remove_all(folder);
  }
  // The client's record of requests so far.
  std::string Requests() const {
    std::ifstream in(folder / "games.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path folder;
  Loading* loading = nullptr;
  GPGS_Manager* gpgs = nullptr;
};

TEST(GameServicesWindowTest, SaveSignedOutSignsInThenOpensTheSavedGameForSaving) {
  Services s;
  ASSERT_FALSE(Client::IsAuthenticated());
  auto* options = s.manager->Open<OptionWindow>(WindowIds::option_window);
  ASSERT_TRUE(options);
  s.ui.driver.Click(options->transform().Find("Body/Save")->gameObject());
  auto* question = s.manager->GetWindow<NoticeWindow>(WindowIds::notice_window);
  ASSERT_TRUE(question && s.manager->IsActive(WindowIds::notice_window));
  EXPECT_EQ(question->m_noticeTxt->text(), TableDataManager::Instance()->GetLocalizeText(191));
  question->ButtonClick();
  EXPECT_TRUE(s.loading->m_isShow) << "the circle overlay during the sign-in wait";
  EXPECT_EQ(s.Requests().find("rf_sd"), std::string::npos) << s.Requests();
  s.ui.driver.Advance(0.5f);
  EXPECT_TRUE(Client::IsAuthenticated());
  const std::string requests = s.Requests();
  const auto open = requests.find("rf_sd");
  ASSERT_NE(open, std::string::npos) << requests;
  EXPECT_NE(requests.find("commit", open), std::string::npos) << "opened for saving: " << requests;
  EXPECT_EQ(requests.find("\"read\""), std::string::npos) << requests;
  // The answer's notice opens although the question's window was still leaving.
  ASSERT_TRUE(s.manager->IsActive(WindowIds::notice_window));
  EXPECT_NE(question->m_noticeTxt->text(), TableDataManager::Instance()->GetLocalizeText(191));
  s.ui.driver.Advance(0.5f);
  EXPECT_TRUE(s.manager->IsActive(WindowIds::notice_window));
}

TEST(GameServicesWindowTest, ASignInThatNeverEndsRunsTheActionAfterAHundredChecks) {
  Services s;
  host::ClientSwitches::Set("sign-in-silent");
  auto* options = s.manager->Open<OptionWindow>(WindowIds::option_window);
  ASSERT_TRUE(options);
  options->Load_Action();
  s.ui.driver.Advance(9.8f);
  EXPECT_TRUE(s.loading->m_isShow);
  EXPECT_EQ(s.gpgs->m_SaveGameChk, GPGS_Manager::SaveGameType::None) << "still waiting";
  s.ui.driver.Advance(0.4f);
  EXPECT_FALSE(s.loading->m_isShow);
  // The load ran signed out: it waits for the sign-in it started.
  EXPECT_EQ(s.gpgs->m_SaveGameChk, GPGS_Manager::SaveGameType::Load);
}

TEST(GameServicesWindowTest, ListsSignInFirstAndSignOutStoresLoginZero) {
  Services s;
  auto* games = s.manager->Open<GameCenterWindow>(WindowIds::game_center_window);
  ASSERT_TRUE(games);
  EXPECT_EQ(games->m_title->text(), "Google Play");
  EXPECT_EQ(games->m_leaderboard->text(), TableDataManager::Instance()->GetLocalizeText(0));
  s.ui.driver.Click(games->transform().Find("Body/Buttons/Leaderboard")->gameObject());
  EXPECT_FALSE(Client::CurrentOverlay()) << "signed out: the sign-in comes first";
  s.ui.driver.Step(2);
  ASSERT_TRUE(Client::CurrentOverlay());
  EXPECT_EQ(Client::CurrentOverlay()->kind, Client::Overlay::Kind::Leaderboards);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("Login"), 1);
  Client::CloseOverlay();
  s.ui.driver.Step();

  s.ui.driver.Click(games->transform().Find("Body/Logout")->gameObject());
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("Login", 1), 0);
  EXPECT_FALSE(s.game->m_GameData.LoginChk);
  EXPECT_FALSE(Client::IsAuthenticated());
}

}  // namespace
