#pragma once
// MissionWindow: the goals of the stage, shown as it starts. It closes by itself after 3 s, on a
// tap or on the back key; the end of its close animation ("Mission_Pop") starts play, once per
// opening.

#include <vector>

#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "ui/windows/BaseWindow.h"

class Stage;
namespace host {
class GameObject;
class UIGrid;
class UILabel;
class UISprite;
}  // namespace host

class MissionWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title, m_missionTxt, m_adTxt, m_adButtxt;
  // The offer of three more moves for a rewarded ad, shown when one is ready.
  host::Ref<host::GameObject> m_adObject;
  bool m_isReward = false;
  static constexpr int kAdMoves = 3;
  host::Ref<host::UIGrid> m_missionGrid;
  // The goal slots: a sprite with a child label each.
  std::vector<host::Ref<host::UISprite>> m_mission;

  void MissioninfoSetting(const Stage& stage);
  void Click_MissionPop();
  void AdView();
  void BackButtonClick() override;
  // The close animation's end: hides the window, then starts play.
  void Mission_Pop();

  void OnInit() override;
  void OnEnable() override;
  void OnAnimationEvent(std::string_view name) override;
  void Awake() override;

 private:
  host::Routine co_Click_MissionPop();
  void ClosePop();
  host::RoutineHandle autoClose_;
  bool started_ = false;
  bool closing_ = false;
};
