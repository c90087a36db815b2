#include "ui/screens/MenuManager.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TimeManager.h"
#include "frame/Util.h"
#include "host/core/Application.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/io/Settings.h"
#include "host/widgets/UIGrid.h"
#include "services/SoundManager.h"
#include "ui/windows/WindowManager.h"

namespace {

bool TouchOn() {
  const GameManager* game = GameManager::Instance();
  return game && game->IsTouch();
}

void Open(WindowIds id) {
  if (WindowManager* windows = WindowManager::Instance()) windows->Open(id);
}

}  // namespace

void MenuManager::OnEnable() {
  for (const auto& [button, id] : m_windowButtons)
    if (host::GameObject* b = button.get()) b->SetActive(host::Templates::Get(WindowTemplatePath(id)) != nullptr);
  const TimeManager* clock = TimeManager::Instance();
  if (host::GameObject* button = gamecenter_btn.get(); button && button->activeSelf() && clock)
    button->SetActive(clock->IsHotTime());
  if (host::UIGrid* grid = m_menuGrid.get()) grid->repositionNow = true;
}

void MenuManager::moveToGameCenter() {
  if (TouchOn()) Open(WindowIds::game_center_window);
}
void MenuManager::moveToShop() {
  if (TouchOn()) Open(WindowIds::shop_window);
}
void MenuManager::ShareClick() {
  if (TouchOn()) Open(WindowIds::shar_window);
}
void MenuManager::OpenOptionPopup() {
  if (TouchOn()) Open(WindowIds::option_window);
}
void MenuManager::OnClickQuipButton() { Open(WindowIds::game_quit_window); }

void MenuManager::moregameclick() {
  const std::string page = host::Settings::Get(kDeveloperPageSetting);
  if (page.empty()) {
    Util::Debug::LogWarning("more games: no developer page set");
    return;
  }
  host::Application::OpenURL(page);
}

void MenuManager::NotificationSetting() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  int& n = game->m_GameData.Notification;
  if (n != 0 && n != 1) return;
  n = 1 - n;
  SecurityPlayerPrefs::SetInt("notification", n);
  SoundManager::Instance()->PlayEffect("button_click", false, 1.f);
}
