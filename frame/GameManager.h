#pragma once
// GameManager: the frame object of the play scene. It owns the player's saved progress, the two
// cameras and the screen roots, and it is the only switch between the three game states. When the
// scene starts it runs the ten-step start-up routine (saved progress, text language, tables, the
// network clock, ads); it starts a stage (with the coin-bank and package offers that may come
// first), keeps the input gate IsTouch and reports scores and achievements to the game services.
//
// One exists per scene: Instance(), null while there is none. The layers above the frame (screens,
// map, windows, board, services) reach it directly and hand it what it needs of them through
// `hooks`: an unset hook does nothing or answers its default, so the frame runs alone in tests.
// The scene values (isUseButterFly, isCheatMode, isAdfreeMode, the download folder and the game
// services' ids) are settings.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/GameData.h"
#include "frame/UI_Base.h"
#include "host/core/Component.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

namespace host {
class Camera;
class GameObject;
}  // namespace host

class GameManager : public host::Component {
 public:
  // Window ids of the offers that may come before a stage.
  static constexpr int kShopWindow2 = 21;
  static constexpr int kBankShopWindow = 27;
  // A full coin bank.
  static constexpr int kBankFull = 3000;
  // Seconds between BankOpen and the bank flag.
  static constexpr float kBankOpenSeconds = 600.f;
  // Seconds between two session checks.
  static constexpr float kSessionSeconds = 300.f;

  // Settings keys of the scene values.
  static constexpr std::string_view kUseButterFlySetting = "isUseButterFly";
  static constexpr std::string_view kCheatModeSetting = "isCheatMode";
  static constexpr std::string_view kAdfreeModeSetting = "isAdfreeMode";
  // The folder ModeCheck looks into.
  static constexpr std::string_view kDownloadFolderSetting = "download_folder";

  // What the frame asks of the layers above it. Set by them when they start; unset hooks do
  // nothing (or give their default). All are called on the frame thread.
  struct Hooks {
    // The loading screen (UI_Main): shows the bar, moves it on one step, leaves the title.
    std::function<void()> ProgressLoading;
    std::function<void()> ProgressState;
    std::function<void()> ProgressLoadingEnd;
    // Opens a window by id and runs `onClose` when it closes; false when the window cannot open
    // (no template), in which case onClose is not kept.
    std::function<bool(int windowId, std::function<void()> onClose)> OpenWindow;
    // The world map: sets its nowplaystage (stage - 1), tells whether a stage was never cleared,
    // and gives its last stage.
    std::function<void(int stage0)> SetNowPlayStage;
    std::function<bool(int stage)> IsNewStage;
    std::function<int()> LastStage;
    // The match controller starts a stage.
    std::function<void(int stage)> StartGame;
    // Ads: the three loads of start-up.
    std::function<void()> LoadInterstitial;
    std::function<void()> LoadRewardedVideo;
    std::function<void()> LoadBanner;
    // Game services.
    std::function<bool()> LoginChk;
    std::function<void(const std::string& id, long long value)> ReportScore;
    std::function<void(const std::string& id, double progress)> ReportProgress;
    std::function<void()> TestResetupPopups;
    // Attribution: the periodic session event (token, parameters as name/value pairs).
    std::function<void(const std::string& token, const std::vector<std::pair<std::string, std::string>>& params)>
        SessionEvent;
  };
  static inline Hooks hooks;

  // The scene's frame object, or null while there is none.
  static GameManager* Instance() { return instance.get(); }

  // The butterfly rule of the scene: the frame object's value, else the setting (on by default),
  // so a scene without a frame object (the simulator) plays as the game does.
  static bool UseButterFly();

  // Creation: instance, full screen, never-sleep, tween capacity, pacing, IsTouch, camera sizing;
  // takes the scene values and the tables' password from the settings.
  void Awake() override;
  // Main state, the start-up routine, a session id, the session check.
  void Start() override;
  void OnDestroy() override;

  // Camera of the user interface and of the play field (either may be unset).
  host::Ref<host::Camera> m_uICamera;
  host::Ref<host::Camera> m_matchCamera;
  // The screen roots; each knows its own state.
  std::vector<host::Ref<UI_Base>> m_uiRootInfo;
  // The saved progress; a cloud load assigns a new copy in place, so references to the object stay
  // valid.
  GameData m_GameData;
  // The active screen root.
  host::Ref<UI_Base> m_CrruntUI;
  // The scene was opened from the stage editor: start-up goes straight to the in-game state.
  bool isPlayFromEditor = false;
  // Password of the resource tables, as the hex of its UTF-16LE bytes.
  std::string m_zipCode;
  bool isUseButterFly = true;
  bool isCheatMode = false;
  bool isAdfreeMode = false;

  // Global input gate: buttons and the board act only while it is true.
  bool IsTouch() const { return isTouch_; }
  void SetIsTouch(bool touch) { isTouch_ = touch; }

  // MyCollectStarIndex × 5, at most 60.
  int CollectStarMax() const;

  void SetGameState(GAMESTATE state);
  GAMESTATE GetGameState() const;
  // Whether the instance is in that state; false (and a logged error) without one.
  static bool EqualCurrentGameState(GAMESTATE state);

  // Starts the stage-start routine (one frame later).
  void GameStart(int stage);
  // Sets the bank flag 600 s from now.
  void BankOpen();
  // Loads the saved progress; a first play stores "GamePalyFirst" = 0.
  void MyDataload();
  // The system language as the tables' code: "fr", "de", "ja", "ko", "zh_CN", "zh_TW" or "en".
  static std::string LanguageCode();

  void GPGS_LeaderBoardUpdate(int type, int value);
  void GPGS_AchivenmentCompare(int type, int value);
  void GPGS_AchivementUpdate(int type);

  // Debug unlock of stages 1 .. stage (cheat mode only).
  void CheatMode(int stage);
  // IsTouch on, cameras sized again.
  void Init();
  // Sizes the cameras for the screen.
  void CameraSizing();
  // Camera sizes for a screen: play field and UI, in whole hundredths.
  struct CameraSizes {
    float match = 5.8f;
    float ui = 1.f;
  };
  static CameraSizes CameraSizesFor(int width, int height);

  // Device test switch: a "scp_stage" folder in the download folder unlocks stages (cheat mode
  // only, at most the map's last stage). Nothing calls it.
  void ModeCheck();
  // Ends at once: there is no version to compare. Nothing calls it.
  void UpdateCheck() {}

  // The start-up routine (public so tests and the editor's play can follow it).
  host::Routine StartProcess();
  host::Routine Co_GameStart(int stage);

 private:
  host::Routine Co_BankOpen();
  host::Routine Co_SessionCheck();

  static inline host::Ref<GameManager> instance;
  bool isTouch_ = true;
  // Nothing sets it yet, so the session event is never sent.
  bool isTouched = false;
  std::string eventToken = "w8mxk2";
  std::string sessionId;
  static constexpr std::string_view eventVersion = "2";
};
