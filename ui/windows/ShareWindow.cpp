#include "ui/windows/ShareWindow.h"

void ShareWindow::Awake() {}
void ShareWindow::OnInit() {}
void ShareWindow::ButtonClick() { Close(); }
void ShareWindow::ExitClick() { Close(); }
void ShareWindow::BackButtonClick() { Close(); }
