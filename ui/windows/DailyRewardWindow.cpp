#include "ui/windows/DailyRewardWindow.h"

void DailyRewardWindow::Awake() {}
void DailyRewardWindow::TakeClick() { Close(); }
void DailyRewardWindow::BackButtonClick() { TakeClick(); }
