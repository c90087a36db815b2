#pragma once
// Notices: the notice (title text 190, a text and a confirm action), the big notice (the same with
// a skip-for-today check mark) and the plain window that only closes.
//
// The confirm button closes first, then runs the action, so a window the action opens stacks on
// top of the closing one. The action runs once per notice_setting.

#include <functional>
#include <string>

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
class UISprite;
}  // namespace host

class NoticeWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> m_noticeTxt, m_titleTtxt;
  std::function<void()> m_clickAction;

  void notice_setting(std::string text, std::function<void()> action);
  void ButtonClick();
  void ExitClick();
  void BackButtonClick() override;
  void OnInit() override;
  void Awake() override;
};

class BigNoticeWindow : public BackBaseWindow {
 public:
  host::Ref<host::UILabel> notice_txt, title_txt;
  std::function<void()> button_action;
  host::Ref<host::UISprite> check;

  void notice_setting(std::string text, std::function<void()> action);
  void ButtonClick();
  void ExitClick();
  void BackButtonClick() override;
  // Toggles the check mark; shown stores the local date and time under "notice_skip", hidden "".
  void CheckBtn();
  void OnInit() override;
  void Awake() override;
};

class NormalWindow : public BackBaseWindow {
 public:
  void ExitClick();
  void BackButtonClick() override;
  void OnInit() override {}
};
