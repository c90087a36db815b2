#pragma once
// DailyRewardWindow: the reward of the day. The least form: take (or the back key) marks the day
// taken.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class DailyRewardWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_title;

  void TakeClick();
  void BackButtonClick() override;

  void OnInit() override {}
  void Awake() override;
};
