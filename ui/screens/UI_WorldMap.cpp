#include "ui/screens/UI_WorldMap.h"

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TimeManager.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"
#include "ui/map/StageItemManager.h"
#include "ui/map/WorldMapUI.h"
#include "ui/windows/WindowManager.h"

namespace {

bool Open(WindowIds id) {
  WindowManager* windows = WindowManager::Instance();
  return windows && windows->Open(id);
}

}  // namespace

void UI_WorldMap::StartUI() {
  GameManager* game = GameManager::Instance();
  TimeManager* clock = TimeManager::Instance();
  const StageItemManager* map = StageItemManager::Instance();
  AdManager::Instance()->Banner_Top_Hide();
  if (!isNextLevel && game && clock) {
    GameData& data = game->m_GameData;
    if (clock->IsDailyReward()) {
      Open(WindowIds::daily_reward_window);
      game->BankOpen();
      SecurityPlayerPrefs::SetBool("isHotTime", true);
      data.ShopCloseAD = true;
    } else if (clock->IsHotTime() && SecurityPlayerPrefs::GetBool("isHotTime", false)) {
      Open(WindowIds::daily_reward_window);
      SecurityPlayerPrefs::SetBool("isHotTime", false);
    } else if (!data.AdsFreeChk && clock->IsAdRemove()) {
      Open(WindowIds::ad_free_window);
      clock->SetAdRemove(true);
    } else if (!data.RateRecodeChk && map && map->TotalnowStage <= 99 && clock->IsRateStage(map->TotalnowStage)) {
      Open(WindowIds::rate_window);
      clock->SetRateStage();
    }
  }
  MyDataSetting();
  if (WorldMapUI* hud = WorldMapUI::Instance()) hud->FreeCoinSetting();
}

void UI_WorldMap::MyDataSetting() {
  if (StageItemManager* map = StageItemManager::Instance()) map->MyPostionSetting();
  WorldMapUI* hud = WorldMapUI::Instance();
  const TimeManager* clock = TimeManager::Instance();
  if (hud) hud->RefreshSuperSale(clock && clock->IsHotTime());
  SoundManager::Instance()->PlayBGM("intro_bgm", true, true, 1.f);
  if (hud) {
    hud->WorldmapStart();
    hud->RefreshScreen();
  }
}
