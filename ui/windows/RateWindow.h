#pragma once
// RateWindow: the rating prompt (texts 5, 6, 7). Rating records it for good and opens the game's
// store page (a setting); closing records "asked" for this run only.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class RateWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title, m_info, m_btnTxt;

  void moveToRate();
  void ExitClick();
  void BackButtonClick() override;
  void OnInit() override;
  void Awake() override;
};
