#include "ui/windows/PauseWindow.h"

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "services/AdManager.h"
#include "services/SoundManager.h"
#include "host/widgets/UILabel.h"
#include "ui/map/StageItemManager.h"
#include "ui/windows/WindowAds.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

void PauseWindow::Awake() {}

void PauseWindow::OnInit() {
  if (host::UILabel* l = m_title.get()) l->SetText(WindowLook::Text(54));
  if (host::UILabel* l = m_resume.get()) l->SetText(WindowLook::Text(55));
  if (host::UILabel* l = m_replay.get()) l->SetText(WindowLook::Text(204));
  if (host::UILabel* l = m_quit.get()) l->SetText(WindowLook::Text(37));
  optionchk();
}

namespace {

void Look(const host::Ref<host::GameObject>& on, const host::Ref<host::GameObject>& off, bool isOn) {
  if (host::GameObject* g = on.get()) g->SetActive(isOn);
  if (host::GameObject* g = off.get()) g->SetActive(!isOn);
}

// From stage 11 on (the newest reached), leaving a play shows an interstitial, not waited for.
void LeavingAd() {
  const GameManager* game = GameManager::Instance();
  const StageItemManager* map = StageItemManager::Instance();
  if ((game && game->m_GameData.AdsFreeChk) || !map || map->TotalnowStage <= 9) return;
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(nullptr, true);
}

}  // namespace

void PauseWindow::optionchk() {
  Look(m_effectOn, m_effectOff, SecurityPlayerPrefs::GetInt("isEffect", 1) == 1);
  Look(m_bgSoundOn, m_bgSoundOff, SecurityPlayerPrefs::GetInt("isBGM", 1) == 1);
}

void PauseWindow::EffectSoundSetting() {
  GameManager* game = GameManager::Instance();
  SoundManager* sound = SoundManager::Instance();
  const bool on = game ? !game->m_GameData.Effect_Snd : SecurityPlayerPrefs::GetInt("isEffect", 1) != 1;
  if (sound) sound->isEffect = on;
  if (on) MatchHooks::Sound("button_click", 1.f);
  SecurityPlayerPrefs::SetInt("isEffect", on ? 1 : 0);
  Look(m_effectOn, m_effectOff, on);
  if (game) game->m_GameData.Effect_Snd = on;
}

void PauseWindow::BGSoundSetting() {
  GameManager* game = GameManager::Instance();
  SoundManager* sound = SoundManager::Instance();
  const bool on = game ? !game->m_GameData.Bg_Snd : SecurityPlayerPrefs::GetInt("isBGM", 1) != 1;
  if (sound) sound->isBGM = on;
  MatchHooks::Sound("button_click", 1.f);
  if (on) {
    if (sound) sound->PlayBGM(host::Random::Range(0, 2) == 0 ? "play_bgm1" : "play_bgm2", true, true, 1.f);
  } else if (sound) {
    sound->StopBGM(false, 0.5f);
  }
  SecurityPlayerPrefs::SetInt("isBGM", on ? 1 : 0);
  Look(m_bgSoundOn, m_bgSoundOff, on);
  if (game) game->m_GameData.Bg_Snd = on;
}

void PauseWindow::OnEnable() {
  BackBaseWindow::OnEnable();
  WindowAds::ShowTopBanner(false);
  WindowAds::ShowBottomBanner(true);
}

void PauseWindow::OnDisable() {
  BackBaseWindow::OnDisable();
  GameManager* game = GameManager::Instance();
  if (game && game->GetGameState() == GAMESTATE::ThreeMatch) WindowAds::ShowTopBanner(true);
  WindowAds::ShowBottomBanner(false);
}

void PauseWindow::resumeClick() { Close(); }

void PauseWindow::Replay() {
  LeavingAd();
  CloseCall = [] {
    if (MatchManager* match = MatchManager::Instance()) match->StartGame(match->m_StageIndex);
  };
  MatchHooks::Sound("play_click", 0.6f);
  if (MatchManager* match = MatchManager::Instance()) {
    if (match->m_CSD.limit_Move <= 5) match->StageFailCount(true);
    match->Analytics_GameEnd(false);
  }
  // Every window closes, this one last: its close action starts the stage again at once and opens
  // the goals window, which a close of every window after it would shut before play could start.
  if (WindowManager* m = WindowManager::Instance()) m->CloseAll(this);
  Close();
}

void PauseWindow::QuitClick() {
  CloseCall = [] {
    GameManager* game = GameManager::Instance();
    if (game && game->GetGameState() == GAMESTATE::ThreeMatch)
      if (MatchManager* match = MatchManager::Instance()) match->EndGame();
  };
  LeavingAd();
  Close();
  if (MatchManager* match = MatchManager::Instance()) match->Analytics_GameEnd(false);
}

void PauseWindow::BackButtonClick() { Close(); }
