#include "ui/windows/RateWindow.h"

void RateWindow::Awake() {}
void RateWindow::OnInit() {}
void RateWindow::moveToRate() { Close(); }
void RateWindow::ExitClick() { Close(); }
void RateWindow::BackButtonClick() { Close(); }
