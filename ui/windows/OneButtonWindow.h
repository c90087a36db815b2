#pragma once
// The offer family: a one-button window (accept, optional close button), a two-button one (accept
// and a second action) and the doubled-offer two-button one of the in-stage reward box.
//
// The accept action runs at most once per SetUI: it is cleared before the window closes, so a
// second press during the close animation runs nothing. An opener passes fresh actions (or none)
// at every open.

#include <functional>

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class GameObject;
class UILabel;
class UISprite;
}  // namespace host

class OneButtonWindow : public BackBaseWindow {
 public:
  std::function<void()> m_oKButtonAction;
  host::Ref<host::UILabel> m_titleText, m_noticeText, m_countText;
  host::Ref<host::UISprite> m_imageSprite;
  host::Ref<host::GameObject> m_ExitObj, m_ADIcon;
  bool isExitSet = false;

  // Title and notice from their text ids (empty when negative), "+count" (empty when negative),
  // the picture by sprite name; the close button and the ad mark by their flags.
  void SetUI(int title, int notice, int count, const char* picture, std::function<void()> accept, bool exit,
             bool adIcon);
  void OnOKClickButton();
  void ExitClick();
  void BackButtonClick() override;
  void OnInit() override {}
  void Show() {}

  // The template's widgets, found by their names.
  void Awake() override;
};

class TwoButtonWindow : public OneButtonWindow {
 public:
  using OneButtonWindow::SetUI;
  std::function<void()> m_closeButtonAction;

  virtual void SetUI(int title, int notice, int count, const char* picture, std::function<void()> accept,
                     std::function<void()> close, bool exit, bool adIcon);
  void OnCloseClickButton();
  void BackButtonClick() override;
  void Awake() override;
};

class TwoButtonWindow2 : public TwoButtonWindow {
 public:
  using OneButtonWindow::SetUI;
  host::Ref<host::UILabel> m_countText2;
  host::Ref<host::UISprite> m_imageSprite2;

  void SetUI(int title, int notice, int count, const char* picture, std::function<void()> accept,
             std::function<void()> close, bool exit, bool adIcon) override;
  void BackButtonClick() override;
  void Awake() override;
};
