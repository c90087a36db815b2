#include "ui/windows/GameContinueWindow.h"

void GameContinueWindow::Awake() {}
void GameContinueWindow::SetUI(int type, int fails) { m_continueType = type, m_failCnt = fails; }
void GameContinueWindow::Click_Continue() { Close(); }
void GameContinueWindow::Click_EndGame() { EndGameClick(); }
void GameContinueWindow::EndGameClick() { Close(); }
void GameContinueWindow::BackButtonClick() { EndGameClick(); }
