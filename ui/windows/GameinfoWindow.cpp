#include "ui/windows/GameinfoWindow.h"

void GameinfoWindow::Awake() {}
void GameinfoWindow::OnInit() {}
void GameinfoWindow::NextPage() { Close(); }
void GameinfoWindow::nowpageSetting() {}
void GameinfoWindow::BackButtonClick() { Close(); }
