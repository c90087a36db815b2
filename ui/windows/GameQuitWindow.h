#pragma once
// GameQuitWindow: "quit the game?" (texts 35-38), opened by the back key on the title and the map.
// Quit flushes the settings store and ends the app; more games opens the maker's page (a setting);
// keep playing closes.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class GameQuitWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title, m_info, m_quit, m_keepGame;

  void GameQuit();
  void moregameclick();
  void KeepPlay();
  void BackButtonClick() override;
  void OnInit() override;
  void Awake() override;
};
