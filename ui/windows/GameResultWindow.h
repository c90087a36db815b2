#pragma once
// GameResultWindow: the stage clear. Opening settles it (stars from the score, the stage's best
// score and stars saved, the newest stage unlocked); its buttons replay the stage, go to the next
// one or leave to the world map.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class GameObject;
class UILabel;
}  // namespace host

class GameResultWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_myScore, m_titleTxt, m_nextLabel;
  host::Ref<host::GameObject> m_restart, m_nextLevel;
  int m_starCnt = 1;
  int m_bestStarCnt = 0;
  int m_nowScore = 0;
  int m_bestScore = 0;
  int m_beforeStarCnt = 0;
  bool m_nextLevelClick = false;
  bool isFirstPlay = false;

  // Stars earned by a score against the stage's two thresholds (at least 1).
  static int StarCount(long long score, long long star2, long long star3);

  void restartclick();
  void nextlevelclick();
  void PlayExit();
  void BackButtonClick() override;
  void NextStageSetting();

  void OnInit() override;
  void Awake() override;
};
