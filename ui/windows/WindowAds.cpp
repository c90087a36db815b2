#include "ui/windows/WindowAds.h"

#include "frame/GameManager.h"

bool WindowAds::IsShowAd() { return false; }

bool WindowAds::AdsFree() {
  GameManager* game = GameManager::Instance();
  return game && game->m_GameData.AdsFreeChk;
}

void WindowAds::ShowTopBanner(bool show) {
  if (AdsFree()) return;
  (void)show;
}

void WindowAds::ShowBottomBanner(bool show) {
  if (AdsFree()) return;
  (void)show;
}
