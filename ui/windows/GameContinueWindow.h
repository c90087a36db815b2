#pragma once
// GameContinueWindow: the offer to go on after a fail. The least form: a continue (free), or give
// up, which opens the game-over window; closing it gives up.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class GameContinueWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title, m_infoTxt, m_Endgame, m_keepPlay;
  int m_continueType = 0;
  int m_failCnt = 0;

  void SetUI(int continueType, int failCnt);
  void Click_Continue();
  void Click_EndGame();
  void EndGameClick();
  void BackButtonClick() override;

  void OnInit() override {}
  void Awake() override;
};
