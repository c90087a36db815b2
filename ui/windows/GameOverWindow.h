#pragma once
// GameOverWindow: the final fail: replay the stage or leave to the world map (from the eleventh
// reached stage on, after an interstitial).

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class GameOverWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title, m_infoTxt;

  void ReplayClick();
  void GameOverExit();
  void BackButtonClick() override;

  void OnInit() override;
  void Awake() override;

 private:
  void CloseAfterAd();
};
