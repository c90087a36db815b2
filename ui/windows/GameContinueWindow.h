#pragma once
// GameContinueWindow: the offer to go on after a fail: free on the first twenty stages, for a
// rewarded ad on the first fail when one is ready, else for gold (the gold shop opens when it is
// short). Give up (or the back key) opens the game-over window.

#include <vector>

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class GameObject;
class UILabel;
}  // namespace host

class GameContinueWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title, m_infoTxt, m_Endgame, m_keepPlay, m_nowgold, m_continueGoldLabel;
  std::vector<host::GameObject*> m_continueList;
  host::Ref<host::GameObject> m_continuGold, m_freeContinue;
  int m_continueType = 0;
  int m_failCnt = 0;
  int continueGold = 0;

  // The gold price at a fail count: price rows 1, 2, then 3.
  static int NeedGold(int failCnt);

  void SetUI(int continueType, int failCnt);
  void Click_Continue();
  void Click_EndGame();
  void EndGameClick();
  void continugoldchk();
  void BackButtonClick() override;

  void OnInit() override {}
  void Awake() override;
};
