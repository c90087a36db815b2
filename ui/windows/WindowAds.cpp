#include "ui/windows/WindowAds.h"

#include "frame/GameManager.h"
#include "services/AdManager.h"

bool WindowAds::IsShowAd() { return AdManager::Instance()->IsShowAd; }

bool WindowAds::AdsFree() {
  GameManager* game = GameManager::Instance();
  return game && game->m_GameData.AdsFreeChk;
}

void WindowAds::ShowTopBanner(bool show) {
  if (AdsFree()) return;
  if (show)
    AdManager::Instance()->Banner_Top_Show();
  else
    AdManager::Instance()->Banner_Top_Hide();
}

void WindowAds::ShowBottomBanner(bool show) {
  if (AdsFree()) return;
  if (show)
    AdManager::Instance()->Banner_Bottom_Show();
  else
    AdManager::Instance()->Banner_Bottom_Hide();
}
