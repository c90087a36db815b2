#include "ui/windows/GameResultWindow.h"

void GameResultWindow::Awake() {}
void GameResultWindow::OnInit() {}
int GameResultWindow::StarCount(long long score, long long star2, long long star3) {
  int stars = 1;
  const bool two = score >= star2;
  if (two) stars = 2;
  if (score >= star3) stars = two ? 3 : 2;
  return stars;
}
void GameResultWindow::restartclick() { Close(); }
void GameResultWindow::nextlevelclick() { Close(); }
void GameResultWindow::PlayExit() { Close(); }
void GameResultWindow::BackButtonClick() { PlayExit(); }
void GameResultWindow::NextStageSetting() {}
