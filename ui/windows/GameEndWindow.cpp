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
  // Routed as every other clip: the hook when set, else the player with its pitch.
  SoundManager* sound = SoundManager::Instance();
  if (sound && !MatchHooks::PlayEffect)
    sound->PlayEffect("gameEndSound_01", false, 0.8f, 1.5f);
  else
    MatchHooks::Sound("gameEndSound_01", 0.8f);
}
