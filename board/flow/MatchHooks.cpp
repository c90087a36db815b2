/*
 * Routes effect sounds to whoever can play them and returns the hooks to their unset state.
 */
#include "board/flow/MatchHooks.h"

#include "services/SoundManager.h"

// A set hook replaces the scene's player, so a clip is not played twice. With neither present the
// call is silent.
void MatchHooks::Sound(std::string_view clip, float volume) {
  if (PlayEffect)
    PlayEffect(clip, volume);
  else if (SoundManager* sound = SoundManager::Instance())
    sound->PlayEffect(clip, false, volume);
}

// Hooks are static and outlive a scene or a test. A new hook needs its line here too, or its old
// target stays callable after a reset.
void MatchHooks::Reset() {
  OpenWindow = {};
  CloseWindow = {};
  CloseAllWindows = {};
  MissioninfoSetting = {};
  ContinueSetUI = {};
  PlayEffect = {};
  PlayBGM = {};
  StopBGM = {};
  UI_Init = {};
  ScoreUpdate = {};
  ShufflingText = {};
  BonusTimeBanner = {};
  ShowSkipToStap = {};
  MoveLimitSetting = {};
  MoveWarning = {};
  ScoreUIInit = {};
  MissionInit = {};
  MissionUpdate = {};
  MoveCountAni = {};
  GetMissionItemAnim = {};
  CashUseCnt = {};
  AnchorCentreY = {};
  BonusItemChangeEffect = {};
  ItemChangeEffect = {};
  SynthesisEffect = {};
  SwitchEffect = {};
  BombEffect = {};
  BigBrustEffect = {};
  LogEvent = {};
  AchievementCompare = {};
  GoToWorldMap = {};
  NowPlayStage = {};
  IsUseButterFly = {};
  RewardBoxReStart = {};
  TutorialStart = {};
  Tutorial_Start = {};
  ZerevOzu_Select = {};
  IsTutorial = {};
  TutorialEnd = {};
  TutorialSwitchingApply = {};
  GravityClearData = {};
  GravityPlay = {};
  UseDefaultGravity = {};
}
