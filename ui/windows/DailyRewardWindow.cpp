#include "ui/windows/DailyRewardWindow.h"

#include "frame/TimeManager.h"

void DailyRewardWindow::Awake() {}

void DailyRewardWindow::TakeClick() {
  if (TimeManager* clock = TimeManager::Instance()) clock->SetDailyReward();
  Close();
}

void DailyRewardWindow::BackButtonClick() { TakeClick(); }
