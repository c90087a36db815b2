#include "ui/windows/PauseWindow.h"

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "frame/GameManager.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/WindowAds.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

void PauseWindow::Awake() {}

void PauseWindow::OnInit() {
  if (host::UILabel* l = m_title.get()) l->SetText(WindowLook::Text(54));
  if (host::UILabel* l = m_resume.get()) l->SetText(WindowLook::Text(55));
  if (host::UILabel* l = m_replay.get()) l->SetText(WindowLook::Text(204));
  if (host::UILabel* l = m_quit.get()) l->SetText(WindowLook::Text(37));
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
  Close();
  if (MatchManager* match = MatchManager::Instance()) match->Analytics_GameEnd(false);
}

void PauseWindow::BackButtonClick() { Close(); }
