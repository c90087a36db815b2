#pragma once
// SpecialGiftWindow: the gold of a gold-box stage, shown and granted when the map reveals its stars.
// The opener sets Gold, then calls GiftGodeSetting.

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class SpecialGiftWindow : public BackBaseWindow {
 public:
  int Gold = 0;
  host::Ref<host::UILabel> m_goldLabel, m_title, m_info, m_btnTxt;

  void OnInit() override;
  void GiftGodeSetting();
  void BackButtonClick() override { Close(); }
  void Awake() override {}
};
