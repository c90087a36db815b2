#include "ui/windows/GameEndWindow.h"

#include "board/flow/MatchHooks.h"
#include "services/SoundManager.h"

void GameEndWindow::OnInit() {
  MatchHooks::Call(MatchHooks::StopBGM, 0.1f);
  MatchHooks::Sound("gameEndSound", 0.6f);
  CancelInvoke();
  Invoke([this] { soundPlay(); }, 0.6f);
}

void GameEndWindow::soundPlay() {
  if (SoundManager* sound = SoundManager::Instance())
    sound->PlayEffect("gameEndSound_01", false, 0.8f, 1.5f);
  else
    MatchHooks::Sound("gameEndSound_01", 0.8f);
}
