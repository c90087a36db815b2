#include "ui/windows/OneButtonWindow.h"

#include <string>
#include <utility>

#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

namespace {

std::string CountText(int count) { return count < 0 ? std::string{} : "+" + std::to_string(count); }

}  // namespace

void OneButtonWindow::Awake() {}

void OneButtonWindow::SetUI(int title, int notice, int count, const char* picture, std::function<void()> accept,
                            bool exit, bool adIcon) {
  m_oKButtonAction = std::move(accept);
  isExitSet = exit;
  WindowManager::SetActive(m_ExitObj.get(), exit);
  WindowManager::SetActive(m_ADIcon.get(), adIcon);
  if (host::UILabel* l = m_titleText.get()) l->SetText(WindowLook::Text(title));
  if (host::UILabel* l = m_noticeText.get()) l->SetText(WindowLook::Text(notice));
  if (host::UILabel* l = m_countText.get()) l->SetText(CountText(count));
  if (host::UISprite* s = m_imageSprite.get()) s->SetSpriteName(picture ? picture : "");
}

void OneButtonWindow::OnOKClickButton() {
  // Cleared first: a second press during the close animation runs nothing.
  if (auto a = std::exchange(m_oKButtonAction, nullptr)) a();
  Close();
}

void OneButtonWindow::ExitClick() { Close(); }

void OneButtonWindow::BackButtonClick() {
  if (isExitSet)
    ExitClick();
  else
    OnOKClickButton();
}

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
  if (host::UILabel* l = m_countText2.get()) l->SetText(count < 0 ? std::string{} : "+" + std::to_string(count * 2));
  if (host::UISprite* s = m_imageSprite2.get()) s->SetSpriteName(picture ? picture : "");
  TwoButtonWindow::SetUI(title, notice, count, picture, std::move(accept), std::move(close), exit, adIcon);
}

void TwoButtonWindow2::BackButtonClick() {
  auto a = std::exchange(m_oKButtonAction, nullptr);
  m_closeButtonAction = nullptr;
  if (a) a();
  Close();
}
