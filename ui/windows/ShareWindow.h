#pragma once
// ShareWindow: the share prompt (title 190, text 223). Its button retires the map's share icon
// for good ("sharechk").

#include <functional>

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class ShareWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_noticeTxt, m_titleTxt;
  // The world map hides its share icon and re-lays its bottom row (set by the map).
  static inline std::function<void()> ShareIconOff;

  void ButtonClick();
  void ExitClick();
  void BackButtonClick() override;
  void OnInit() override;
  void Awake() override;
};
