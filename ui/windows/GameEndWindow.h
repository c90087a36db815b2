#pragma once
// GameEndWindow: the short banner once bonus time is over: the music stops, two sounds play. The
// match controller opens and closes it; the back key does nothing.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

class GameEndWindow : public BackBaseWindow {
 public:
  void OnInit() override;
  // The second sound, 0.6 s after the open.
  void soundPlay();
  void BackButtonClick() override {}
};
