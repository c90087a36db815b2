#include "ui/windows/GameOverWindow.h"

void GameOverWindow::Awake() {}
void GameOverWindow::OnInit() {}
void GameOverWindow::ReplayClick() { Close(); }
void GameOverWindow::GameOverExit() { Close(); }
void GameOverWindow::BackButtonClick() { GameOverExit(); }
