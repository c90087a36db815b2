#pragma once
// PauseWindow: resume, replay, quit to the world map.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class PauseWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title, m_resume, m_replay, m_quit;

  void resumeClick();
  void Replay();
  void QuitClick();
  void BackButtonClick() override;

  void OnInit() override;
  void Awake() override;
  // Shown: the bottom banner in place of the top one; hidden: back again in play.
  void OnEnable() override;
  void OnDisable() override;
};
