#pragma once
// MatchHooks: what the match flow asks of the layers above the board (windows, heads-up display,
// sound, effects, analytics, tutorial, game state). Those layers set the hooks when they start; an
// unset hook does nothing (or answers its default), so the board plays headless in tests and in the
// simulator. All hooks are called on the frame thread.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/MissionInfo.h"
#include "host/core/Math.h"

class Board;
class Item;
class Stage;
namespace host {
class GameObject;
}

// Window ids of the windows the flow opens.
enum class FlowWindow : int {
  game_continue_window = 4,
  game_over_window = 6,
  game_result_window = 8,
  mission_window = 11,
  game_end_window = 26,
};

struct MatchHooks {
  // Windows.
  static inline std::function<void(FlowWindow)> OpenWindow;
  static inline std::function<void(FlowWindow)> CloseWindow;
  static inline std::function<void()> CloseAllWindows;
  // The goals window's fill (MissionWindow::MissioninfoSetting).
  static inline std::function<void(const Stage&)> MissioninfoSetting;
  // The continue window's offer: kind and the count of fails.
  static inline std::function<void(int, int)> ContinueSetUI;

  // Sound.
  static inline std::function<void(std::string_view, float)> PlayEffect;
  static inline std::function<void(std::string_view)> PlayBGM;
  static inline std::function<void(float)> StopBGM;

  // Heads-up display.
  static inline std::function<void()> UI_Init;
  static inline std::function<void(std::int64_t)> ScoreUpdate;
  static inline std::function<void()> ShufflingText;
  static inline std::function<void()> BonusTimeBanner;
  static inline std::function<void(bool)> ShowSkipToStap;
  static inline std::function<void(int)> MoveLimitSetting;
  static inline std::function<void()> MoveWarning;
  static inline std::function<void()> ScoreUIInit;
  static inline std::function<void(const std::vector<MissionInfo>&)> MissionInit;
  static inline std::function<void(int, const MissionInfo&)> MissionUpdate;
  // Plays the added-moves animation, then calls back.
  static inline std::function<void(int, std::function<void()>)> MoveCountAni;
  // Flies a copy of the object to goal slot `index`, then calls back (target, index, kind, sequence,
  // scale, stele type or -1, arrival).
  static inline std::function<void(host::GameObject*, int, MissionKind, int, bool, int, std::function<void()>)>
      GetMissionItemAnim;
  // The three booster use counts of this play.
  static inline std::function<std::array<int, 3>()> CashUseCnt;
  // Mean height of the display's top and bottom anchors in play-field units.
  static inline std::function<float()> AnchorCentreY;

  // Effects at a world position, or on a piece.
  static inline std::function<void(host::Vector3)> BonusItemChangeEffect;
  static inline std::function<void(host::Vector3)> ItemChangeEffect;
  static inline std::function<void(host::Vector3)> SynthesisEffect;
  static inline std::function<void(Item*)> SwitchEffect;
  static inline std::function<void(host::Vector3)> BombEffect;
  static inline std::function<void(host::Vector3)> BigBrustEffect;

  // Analytics: the event's name (LogEvent_Play, LogEvent_Star, ...), the stage and a value.
  static inline std::function<void(std::string_view, int, int)> LogEvent;
  static inline std::function<void(int, int)> AchievementCompare;

  // Game state, world map and settings.
  static inline std::function<void()> GoToWorldMap;
  static inline std::function<int()> NowPlayStage;
  // Unset: the scene's butterfly rule (GameManager::UseButterFly).
  static inline std::function<bool()> IsUseButterFly;
  static inline std::function<void()> RewardBoxReStart;

  // Tutorial.
  static inline std::function<bool(int, int, int)> TutorialStart;
  static inline std::function<bool()> IsTutorial;
  static inline std::function<void()> TutorialEnd;
  static inline std::function<void(Item*, Item*)> TutorialSwitchingApply;
  // One page (stage, page) shown on its own, as the first selection of a full ZerevOzu asks.
  static inline std::function<void(int, int)> Tutorial_Start;

  // The display shows or hides the ZerevOzu selection.
  static inline std::function<void(bool)> ZerevOzu_Select;

  // Gravity arrows.
  static inline std::function<void()> GravityClearData;
  static inline std::function<void(Board*)> GravityPlay;
  static inline std::function<bool()> UseDefaultGravity;

  // Calls a hook when it is set; an unset one gives the default of its result.
  template <class F, class... A>
  static auto Call(const F& hook, A&&... args) {
    using R = decltype(hook(std::forward<A>(args)...));
    if constexpr (std::is_void_v<R>) {
      if (hook) hook(std::forward<A>(args)...);
    } else {
      return hook ? hook(std::forward<A>(args)...) : R{};
    }
  }

  // Plays an effect clip: through PlayEffect when set, else the scene's sound player.
  static void Sound(std::string_view clip, float volume);

  // Unsets every hook (tests start from none).
  static void Reset();
};
