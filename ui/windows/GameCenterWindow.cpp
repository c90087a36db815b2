#include "ui/windows/GameCenterWindow.h"

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/widgets/UIGrid.h"
#include "host/widgets/UILabel.h"
#include "services/GPGS_Manager.h"
#include "ui/windows/WindowLook.h"

void GameCenterWindow::PopUpSetting() {
  if (host::UILabel* l = m_leaderboard.get()) l->SetText(WindowLook::Text(0));
  if (host::UILabel* l = m_achievement.get()) l->SetText(WindowLook::Text(1));
  if (host::UILabel* l = m_title.get()) l->SetText("Google Play");
  if (host::UIGrid* grid = m_btnGrid.get()) grid->Reposition();
}

void GameCenterWindow::GoToLeaderBoard() {
  GPGS_Manager* services = GPGS_Manager::Instance();
  if (services->LoginChk()) {
    services->ShowLeaderboardUI();
    return;
  }
  services->IsLeadBoardOpen = true;
  services->LoginGPGS();
}

void GameCenterWindow::GotoAhievement() {
  GPGS_Manager* services = GPGS_Manager::Instance();
  if (services->LoginChk()) {
    services->ShowAchievementsUI();
    return;
  }
  services->IsAchivementOpen = true;
  services->LoginGPGS();
}

void GameCenterWindow::logout() {
  if (GameManager* game = GameManager::Instance()) game->m_GameData.LoginChk = false;
  SecurityPlayerPrefs::SetInt("Login", 0);
  GPGS_Manager::Instance()->LogoutGPGS();
  PopUpSetting();
}
