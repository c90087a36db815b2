#include "ui/windows/ServiceWindows.h"

#include <optional>

#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "services/ServiceHooks.h"
#include "ui/map/StageItemManager.h"
#include "ui/map/WorldMapUI.h"
#include "ui/screens/Loading.h"
#include "ui/windows/GameCenterWindow.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/OptionWindow.h"
#include "ui/windows/ShopWindow.h"
#include "ui/windows/WindowIds.h"
#include "ui/windows/WindowManager.h"

namespace {

WindowIds Id(ServiceWindow w) { return static_cast<WindowIds>(static_cast<int>(w)); }

}  // namespace

void ServiceWindows::Wire() {
  ServiceHooks::IsActive = [](ServiceWindow w) {
    const WindowManager* windows = WindowManager::Instance();
    return windows && windows->IsActive(Id(w));
  };
  ServiceHooks::IsHeld = [](ServiceWindow w) {
    const WindowManager* windows = WindowManager::Instance();
    return windows && windows->GetWindow(Id(w)) != nullptr;
  };
  ServiceHooks::CloseWindow = [](ServiceWindow w) {
    if (WindowManager* windows = WindowManager::Instance()) windows->Close(Id(w));
  };
  ServiceHooks::OpenWindow = [](ServiceWindow w) {
    if (WindowManager* windows = WindowManager::Instance()) windows->Open(Id(w));
  };
  ServiceHooks::Notice = [](const std::string& text) {
    WindowManager* windows = WindowManager::Instance();
    if (!windows) return;
    if (auto* notice = windows->Open<NoticeWindow>(WindowIds::notice_window)) notice->notice_setting(text, {});
  };
  ServiceHooks::SetLoading = [](bool show, LoadingType type) {
    if (Loading* loading = Loading::Instance()) loading->SetShow(show, static_cast<Loading::LoadingType>(type));
  };
  ServiceHooks::ShopGoldSetting = [](int gold) {
    WindowManager* windows = WindowManager::Instance();
    if (auto* shop = windows ? windows->GetWindow<ShopWindow>(WindowIds::shop_window) : nullptr) {
      shop->GoldSetting(gold);
    } else if (GameManager* game = GameManager::Instance()) {
      WorldMapUI::AddGold(game->m_GameData, gold);
    }
  };
  ServiceHooks::MapGoldSetting = [](int gold) {
    if (WorldMapUI* map = WorldMapUI::Instance()) {
      map->GoldSetting(gold);
    } else if (GameManager* game = GameManager::Instance()) {
      // No map on screen: the gold is the player's all the same.
      WorldMapUI::AddGold(game->m_GameData, gold);
    }
  };
  ServiceHooks::OptionWindowSetUp = [] {
    WindowManager* windows = WindowManager::Instance();
    if (auto* options = windows ? windows->GetWindow<OptionWindow>(WindowIds::option_window) : nullptr) options->OnInit();
  };
  ServiceHooks::GameCenterPopUpSetting = [] {
    WindowManager* windows = WindowManager::Instance();
    if (auto* games = windows ? windows->GetWindow<GameCenterWindow>(WindowIds::game_center_window) : nullptr)
      games->PopUpSetting();
  };
  ServiceHooks::RebuildMapStages = [] {
    if (StageItemManager* map = StageItemManager::Instance()) map->Init(true);
  };
  ServiceHooks::RebuildPlayerFigures = [] {
    if (WorldMapUI* map = WorldMapUI::Instance()) map->RefreshScreen();
  };
  ServiceHooks::OptionWindowSetUp = [] {
    WindowManager* windows = WindowManager::Instance();
    if (auto* options = windows ? windows->GetWindow<OptionWindow>(WindowIds::option_window) : nullptr) options->OnInit();
  };
  ServiceHooks::PlayingStage = []() -> std::optional<int> {
    if (const MatchManager* match = MatchManager::Instance()) return match->m_StageIndex;
    return std::nullopt;
  };
}
