#include "app/GameWiring.h"

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "services/GPGS_Manager.h"
#include "services/InAppPurchaser.h"
#include "services/SoundManager.h"
#include "ui/map/StageItemManager.h"
#include "ui/windows/ServiceWindows.h"

namespace {

std::uint64_t interstitialEndToken = 0;

}  // namespace

void WireGame() {
  // Sound: effects at the caller's volume; music loops and fades in, and fades out when stopped.
  MatchHooks::PlayEffect = [](std::string_view clip, float volume) {
    SoundManager::Instance()->PlayEffect(clip, false, volume, 1.f);
  };
  MatchHooks::PlayBGM = [](std::string_view clip) { SoundManager::Instance()->PlayBGM(clip, true, true, 1.f); };
  MatchHooks::StopBGM = [](float fadetime) { SoundManager::Instance()->StopBGM(true, fadetime); };

  MatchHooks::AchievementCompare = [](int type, int value) {
    if (GameManager* gm = GameManager::Instance()) gm->GPGS_AchivenmentCompare(type, value);
  };
  MatchHooks::NowPlayStage = [] {
    const StageItemManager* map = StageItemManager::Instance();
    return map ? map->nowplaystage : 0;
  };
  MatchHooks::GoToWorldMap = [] {
    if (GameManager* gm = GameManager::Instance()) gm->SetGameState(GAMESTATE::WorldMap);
  };
  // The butterfly rule is read from the frame object by the flow itself.
  MatchHooks::IsUseButterFly = {};

  GameManager::Hooks& hooks = GameManager::hooks;
  hooks.StartGame = [](int stage) {
    if (MatchManager* match = MatchManager::Instance()) match->StartGame(stage);
  };
  hooks.LoadInterstitial = [] { AdManager::Instance()->LoadInterstitial(); };
  hooks.LoadRewardedVideo = [] { AdManager::Instance()->LoadRewardedVideo(); };
  hooks.LoadBanner = [] { AdManager::Instance()->LoadBanner(); };
  hooks.LoginChk = [] { return GPGS_Manager::Instance()->LoginChk(); };
  hooks.ReportScore = [](const std::string& id, long long value) { GPGS_Manager::Instance()->ReportScore(id, value); };
  hooks.ReportProgress = [](const std::string& id, double progress) {
    GPGS_Manager::Instance()->ReportProgress(id, progress);
  };
  hooks.TestResetupPopups = [] { GPGS_Manager::Instance()->TestResetupPopups(); };

  ServiceWindows::Wire();
  InAppPurchaser::ListenToStore();

  TimeManager::LogEvent_Retention = [](int count) { FirebaseManager::Instance()->LogEvent_Retention(count); };
  if (!interstitialEndToken)
    interstitialEndToken = AdManager::SubscribeShowInterstitialEndCall([] {
      if (TimeManager* clock = TimeManager::Instance()) clock->ShowInterstitial();
    });
}
