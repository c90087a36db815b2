#pragma once
// ServiceHooks: what the services (ads, game services, goods of purchases) ask of the windows and
// the map above them. The user interface sets the hooks when it starts; an unset hook does nothing
// (or answers its default), so the services run headless in tests and in the tools. All hooks are
// called on the frame thread.

#include <functional>
#include <optional>
#include <string>

// Window ids of the windows the services look at or open.
enum class ServiceWindow : int {
  ad_free_window = 1,
  game_center_window = 3,
  notice_window = 12,
  option_window = 15,
  shop_window = 20,
};

// Styles of the loading overlay.
enum class LoadingType : int { Circle = 0, Icon = 1 };

struct ServiceHooks {
  // Windows: shown now; loaded at all (shown or not); close; open.
  static inline std::function<bool(ServiceWindow)> IsActive;
  static inline std::function<bool(ServiceWindow)> IsHeld;
  static inline std::function<void(ServiceWindow)> CloseWindow;
  static inline std::function<void(ServiceWindow)> OpenWindow;
  // The notice window (opened) with its text.
  static inline std::function<void(const std::string&)> Notice;
  // The loading overlay in a style.
  static inline std::function<void(bool show, LoadingType)> SetLoading;
  // The shop's and the map's gold credit: add to MyGold, save, animate.
  static inline std::function<void(int gold)> ShopGoldSetting;
  static inline std::function<void(int gold)> MapGoldSetting;
  // The map's stage state and its player figures rebuilt from the saved progress.
  static inline std::function<void()> RebuildMapStages;
  static inline std::function<void()> RebuildPlayerFigures;
  // The options window's opening set-up again; the game-services window's buttons again.
  static inline std::function<void()> OptionWindowSetUp;
  static inline std::function<void()> GameCenterPopUpSetting;
  // The stage of the match controller, when one plays now.
  static inline std::function<std::optional<int>()> PlayingStage;

  // Every hook unset.
  static void Reset() {
    IsActive = {};
    IsHeld = {};
    CloseWindow = {};
    OpenWindow = {};
    Notice = {};
    SetLoading = {};
    ShopGoldSetting = {};
    MapGoldSetting = {};
    RebuildMapStages = {};
    RebuildPlayerFigures = {};
    OptionWindowSetUp = {};
    GameCenterPopUpSetting = {};
    PlayingStage = {};
  }
};
