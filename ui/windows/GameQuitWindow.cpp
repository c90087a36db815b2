#include "ui/windows/GameQuitWindow.h"

void GameQuitWindow::Awake() {}
void GameQuitWindow::OnInit() {}
void GameQuitWindow::GameQuit() {}
void GameQuitWindow::moregameclick() {}
void GameQuitWindow::KeepPlay() { Close(); }
void GameQuitWindow::BackButtonClick() { KeepPlay(); }
