// The game services' lists: reports land in the list the player opens, drawn over the game, and its
// close button ends it.

#include <gtest/gtest.h>

#include "host/clients/GameServicesClient.h"
#include "host/view/Camera.h"
#include "tests/services/ServiceScene.h"

namespace {

using brillora_test::ServiceScene;

TEST(GameServicesTest, TheListShowsWhatWasReportedAndClosesByItsButton) {
  ServiceScene s;
  s.driver.SetScreenSize(640, 1136);
  auto* cam = host::GameObject::Create("UICamera");
  cam->SetLayer(host::Camera::kUiLayer);
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<host::Camera>(host::Camera::Role::UI);
  s.SignIn();
  s.gpgs->ReportProgress("clear_stage_1", 100);
  s.gpgs->ReportScore("brillora_best_score", 18400);
  s.driver.Step(2);
  EXPECT_TRUE(s.driver.HasLog("AchieveProgress Success"));
  EXPECT_TRUE(s.driver.HasLog("ReportScore Success : brillora_best_score"));

  GameServicesOverlay* overlay = s.gpgs->overlay();
  ASSERT_TRUE(overlay);
  EXPECT_FALSE(overlay->panel() && overlay->panel()->activeInHierarchy());
  s.gpgs->ShowAchievementsUI();
  s.driver.Step();
  ASSERT_TRUE(overlay->panel()->activeInHierarchy());
  EXPECT_EQ(overlay->title(), "Achievements");
  EXPECT_NE(overlay->rows().find("clear_stage_1   100%"), std::string::npos) << overlay->rows();
  s.gpgs->ShowLeaderBoardUI_One("brillora_best_score");
  s.driver.Step();
  EXPECT_EQ(overlay->rows(), "brillora_best_score   18400");

  s.driver.Click(overlay->closeButton());
  s.driver.Step();
  EXPECT_FALSE(host::GameServicesClient::CurrentOverlay());
  EXPECT_FALSE(overlay->panel()->activeInHierarchy());
}

TEST(GameServicesTest, AchievementOpenedBeforeSignInOpensTheWindowAndTheList) {
  ServiceScene s;
  std::vector<ServiceWindow> opened;
  ServiceHooks::OpenWindow = [&](ServiceWindow w) { opened.push_back(w); };
  s.gpgs->IsAchivementOpen = true;
  s.SignIn();
  EXPECT_EQ(opened, std::vector<ServiceWindow>{ServiceWindow::game_center_window});
  ASSERT_TRUE(host::GameServicesClient::CurrentOverlay());
  EXPECT_EQ(host::GameServicesClient::CurrentOverlay()->title, "Achievements");
  EXPECT_FALSE(s.gpgs->IsAchivementOpen);
  EXPECT_TRUE(s.driver.HasLog("로그인!"));
  s.gpgs->LogoutGPGS();
  EXPECT_FALSE(s.gpgs->bLogin);
  EXPECT_TRUE(s.driver.HasLog("로그 아웃!!!"));
}

}  // namespace
