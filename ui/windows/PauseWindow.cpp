#include "ui/windows/PauseWindow.h"

void PauseWindow::Awake() {}
void PauseWindow::OnInit() {}
void PauseWindow::resumeClick() { Close(); }
void PauseWindow::Replay() { Close(); }
void PauseWindow::QuitClick() { Close(); }
void PauseWindow::BackButtonClick() { Close(); }
