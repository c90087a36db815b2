#pragma once
// GameCenterWindow: leaderboards, achievements and sign-out of the game services. Signed out, a
// list button signs in first and the list opens once the sign-in succeeds.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UIGrid;
class UILabel;
}  // namespace host

class GameCenterWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title, m_leaderboard, m_achievement;
  host::Ref<host::UIGrid> m_btnGrid;

  void OnInit() override { PopUpSetting(); }
  void PopUpSetting();
  void GoToLeaderBoard();
  void GotoAhievement();
  void logout();
  void BackButtonClick() override { Close(); }
  void Awake() override {}
};
