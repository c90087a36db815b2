#include "ui/windows/NoticeWindow.h"

#include <utility>

void NoticeWindow::Awake() {}
void NoticeWindow::OnInit() {}
void NoticeWindow::notice_setting(std::string, std::function<void()> action) { m_clickAction = std::move(action); }
void NoticeWindow::ButtonClick() {
  auto a = std::exchange(m_clickAction, nullptr);
  Close();
  if (a) a();
}
void NoticeWindow::ExitClick() { Close(); }
void NoticeWindow::BackButtonClick() { Close(); }

void BigNoticeWindow::Awake() {}
void BigNoticeWindow::OnInit() {}
void BigNoticeWindow::notice_setting(std::string, std::function<void()> action) { button_action = std::move(action); }
void BigNoticeWindow::ButtonClick() {
  auto a = std::exchange(button_action, nullptr);
  Close();
  if (a) a();
}
void BigNoticeWindow::ExitClick() { Close(); }
void BigNoticeWindow::BackButtonClick() { Close(); }
void BigNoticeWindow::CheckBtn() {}

void NormalWindow::ExitClick() { Close(); }
void NormalWindow::BackButtonClick() { Close(); }
