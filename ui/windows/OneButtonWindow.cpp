#include "ui/windows/OneButtonWindow.h"

#include <utility>

void OneButtonWindow::Awake() {}
void OneButtonWindow::SetUI(int, int, int, const char*, std::function<void()> accept, bool exit, bool) {
  m_oKButtonAction = std::move(accept);
  isExitSet = exit;
}
void OneButtonWindow::OnOKClickButton() {
  if (auto a = std::exchange(m_oKButtonAction, nullptr)) a();
  Close();
}
void OneButtonWindow::ExitClick() { Close(); }
void OneButtonWindow::BackButtonClick() { isExitSet ? ExitClick() : OnOKClickButton(); }

void TwoButtonWindow::Awake() { OneButtonWindow::Awake(); }
void TwoButtonWindow::SetUI(int title, int notice, int count, const char* picture, std::function<void()> accept,
                            std::function<void()> close, bool exit, bool adIcon) {
  m_closeButtonAction = std::move(close);
  OneButtonWindow::SetUI(title, notice, count, picture, std::move(accept), exit, adIcon);
}
void TwoButtonWindow::OnCloseClickButton() {
  auto a = std::exchange(m_closeButtonAction, nullptr);
  m_oKButtonAction = nullptr;
  if (a) a();
  Close();
}
void TwoButtonWindow::BackButtonClick() { OnCloseClickButton(); }

void TwoButtonWindow2::Awake() { TwoButtonWindow::Awake(); }
void TwoButtonWindow2::SetUI(int title, int notice, int count, const char* picture, std::function<void()> accept,
                             std::function<void()> close, bool exit, bool adIcon) {
  TwoButtonWindow::SetUI(title, notice, count, picture, std::move(accept), std::move(close), exit, adIcon);
}
void TwoButtonWindow2::BackButtonClick() {
  auto a = std::exchange(m_oKButtonAction, nullptr);
  m_closeButtonAction = nullptr;
  if (a) a();
  Close();
}
