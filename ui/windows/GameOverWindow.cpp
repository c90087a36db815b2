#include "ui/windows/GameOverWindow.h"

#include <string>

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "host/widgets/UILabel.h"
#include "ui/map/StageItemManager.h"
#include "services/AdManager.h"
#include "ui/windows/WindowLook.h"

void GameOverWindow::Awake() {}

void GameOverWindow::OnInit() {
  StageItemManager* map = StageItemManager::Instance();
  if (host::UILabel* l = m_title.get())
    l->SetText(WindowLook::Text(39) + " " + std::to_string((map ? map->nowplaystage : 0) + 1));
  if (host::UILabel* l = m_infoTxt.get()) l->SetText(WindowLook::Text(40));
  if (MatchManager* match = MatchManager::Instance()) {
    match->Analytics_GameEnd(false);
    match->PlayTimeCheck();
  }
}

void GameOverWindow::CloseAfterAd() {
  const GameManager* game = GameManager::Instance();
  const StageItemManager* map = StageItemManager::Instance();
  AdManager* ads = AdManager::Instance();
  if ((game && game->m_GameData.AdsFreeChk) || !map || map->TotalnowStage < 10 || !ads) {
    Close();
    return;
  }
  // The ad reports its end at once when it is skipped or there is none.
  host::Ref<GameOverWindow> self(this);
  ads->ShowInterstitial(
      [self] {
        if (GameOverWindow* w = self.get()) w->Close();
      },
      false);
}

void GameOverWindow::ReplayClick() {
  MatchHooks::Sound("play_click", 0.6f);
  CloseCall = [] {
    if (MatchManager* match = MatchManager::Instance()) match->StartGame(match->m_StageIndex);
  };
  CloseAfterAd();
}

void GameOverWindow::GameOverExit() {
  CloseCall = [] {
    GameManager* game = GameManager::Instance();
    if (game && game->GetGameState() == GAMESTATE::ThreeMatch)
      if (MatchManager* match = MatchManager::Instance()) match->EndGame();
  };
  CloseAfterAd();
}

void GameOverWindow::BackButtonClick() { GameOverExit(); }
