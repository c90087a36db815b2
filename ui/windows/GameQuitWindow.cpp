#include "ui/windows/GameQuitWindow.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/core/Application.h"
#include "host/core/Log.h"
#include "host/io/Settings.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/WindowAds.h"
#include "ui/windows/WindowLook.h"

void GameQuitWindow::Awake() {}

void GameQuitWindow::OnInit() {
  if (host::UILabel* l = m_title.get()) l->SetText(WindowLook::Text(35));
  if (host::UILabel* l = m_info.get()) l->SetText(WindowLook::Text(36));
  if (host::UILabel* l = m_quit.get()) l->SetText(WindowLook::Text(37));
  if (host::UILabel* l = m_keepGame.get()) l->SetText(WindowLook::Text(38));
  WindowAds::ShowTopBanner(false);
  WindowAds::ShowBottomBanner(true);
}

void GameQuitWindow::GameQuit() {
  SecurityPlayerPrefs::Save();
  host::Application::Quit();
}

void GameQuitWindow::moregameclick() {
  const std::string page = host::Settings::Get("developer_page");
  if (page.empty())
    host::Log::Warning("More games: no developer page set (setting \"developer_page\")");
  else
    host::Application::OpenURL(page);
}

void GameQuitWindow::KeepPlay() {
  Close();
  WindowAds::ShowBottomBanner(false);
  GameManager* game = GameManager::Instance();
  if (game && game->GetGameState() == GAMESTATE::ThreeMatch) WindowAds::ShowTopBanner(true);
}

void GameQuitWindow::BackButtonClick() { KeepPlay(); }
