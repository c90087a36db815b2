#include "ui/windows/GameContinueWindow.h"

#include <string>

#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

void GameContinueWindow::Awake() {}

void GameContinueWindow::SetUI(int continueType, int failCnt) {
  m_continueType = continueType;
  m_failCnt = failCnt;
  MatchManager* match = MatchManager::Instance();
  if (host::UILabel* l = m_title.get()) l->SetText(WindowLook::Text(39) + " " + (match ? match->GetStageText() : ""));
  if (host::UILabel* l = m_Endgame.get()) l->SetText(WindowLook::Text(45));
  if (host::UILabel* l = m_keepPlay.get()) l->SetText(WindowLook::Text(38));
  if (host::UILabel* l = m_infoTxt.get()) l->SetText(WindowLook::Text(continueType <= 2 ? 44 : 47));
}

void GameContinueWindow::Click_Continue() {
  MatchHooks::Sound("play_click", 0.6f);
  MatchHooks::Sound("buy", 0.6f);
  // The least offer: the continue is free.
  const int type = m_continueType;
  Close();
  if (MissionManager* goals = MissionManager::Instance()) goals->ContinueBonus(static_cast<GameContinueType>(type));
}

void GameContinueWindow::Click_EndGame() {
  MatchHooks::Sound("button_click", 0.6f);
  MatchHooks::Sound("buy", 0.6f);
  EndGameClick();
}

void GameContinueWindow::EndGameClick() {
  Close();
  if (WindowManager* m = WindowManager::Instance()) m->Open(WindowIds::game_over_window);
}

void GameContinueWindow::BackButtonClick() { EndGameClick(); }
