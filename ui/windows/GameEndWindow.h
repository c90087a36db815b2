#pragma once
// GameEndWindow: the short banner while bonus time starts: the music stops, two sounds play. The
// match controller opens and closes it; the back key does nothing.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class GameEndWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title;

  void OnInit() override;
  // The second sound, 0.6 s after the open.
  void soundPlay();
  void BackButtonClick() override {}
};
