#include "ui/windows/NativeAd.h"

#include "frame/GameManager.h"
#include "ui/windows/WindowAds.h"

void NativeAd::OnEnable() {
  instance = this;
  if (isEnableInit) OnInit();
}

void NativeAd::OnDisable() {
  if (!WindowAds::AdsFree()) {
    GameManager* game = GameManager::Instance();
    if (game && game->GetGameState() == GAMESTATE::ThreeMatch) WindowAds::ShowTopBanner(true);
    WindowAds::ShowBottomBanner(false);
  }
  if (instance.get() == this) instance.reset();
}

void NativeAd::OnInit() {
  WindowAds::ShowTopBanner(false);
  WindowAds::ShowBottomBanner(true);
}

void NativeAd::SetColliderActive(bool active) { WindowAds::ShowBottomBanner(active); }
