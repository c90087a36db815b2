#include "ui/windows/RateWindow.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/core/Application.h"
#include "host/core/Log.h"
#include "host/io/Settings.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/WindowLook.h"

void RateWindow::Awake() {}

void RateWindow::OnInit() {
  if (host::UILabel* l = m_title.get()) l->SetText(WindowLook::Text(5));
  if (host::UILabel* l = m_info.get()) l->SetText(WindowLook::Text(6));
  if (host::UILabel* l = m_btnTxt.get()) l->SetText(WindowLook::Text(7));
}

void RateWindow::moveToRate() {
  SecurityPlayerPrefs::SetInt("raterecodechk", 1);
  SecurityPlayerPrefs::SetInt("ratestageindex", -1);
  if (GameManager* game = GameManager::Instance()) game->m_GameData.RateRecodeChk = true;
  const std::string page = host::Settings::Get("store_page");
  if (page.empty())
    host::Log::Warning("Rate: no store page set (setting \"store_page\")");
  else
    host::Application::OpenURL(page);
  Close();
}

void RateWindow::ExitClick() {
  // Asked for this run only: the prompt may come again after a restart.
  if (GameManager* game = GameManager::Instance()) game->m_GameData.RateRecodeChk = true;
  Close();
}

void RateWindow::BackButtonClick() { ExitClick(); }
