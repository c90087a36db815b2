// The templates of the dialogs: notices, offers, share, rate, quit and how to play.

#include <functional>
#include <string>
#include <type_traits>

#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/windows/CloseAnimations.h"
#include "ui/windows/GameQuitWindow.h"
#include "ui/windows/GameinfoWindow.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/OneButtonWindow.h"
#include "ui/windows/RateWindow.h"
#include "ui/windows/ShareWindow.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowTemplates.h"

namespace {

using L = WindowLook;

constexpr int kW = 560;

// The dialogs leave upwards: a Child close animation.
template <class T>
T* Dialog(host::GameObject& root) {
  T* w = root.AddComponent<T>();
  L::CloseClip(&root, "TO_TOP", "Popup_pop", {0, 500, 0});
  root.AddComponent<Child>();
  return w;
}

host::UILabel* Body(host::GameObject* body, int y, int h) {
  host::UILabel* l = L::Label(body, "Text", {0, static_cast<float>(y), 0}, kW - 80, h, 2, 28);
  l->SetOverflow(host::UILabel::Overflow::ShrinkContent);
  return l;
}

// A close button (an ×) at the frame's upper right.
host::UIButton* CloseX(host::GameObject* body, int h, std::function<void()> click) {
  host::UIButton* b = L::Button(body, "Exit", "ui_button_grey", {kW / 2.f - 40, h / 2.f - 40, 0}, 64, 64, 5,
                                std::move(click));
  L::Caption(b)->SetText("X");
  return b;
}

template <class T>
void Notice(host::GameObject& root, bool big) {
  constexpr int h = 400;
  T* w = Dialog<T>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  host::UILabel* title = L::Title(body, h);
  host::UILabel* text = Body(body, 20, 200);
  CloseX(body, h, [w] { w->ExitClick(); });
  host::UIButton* ok = L::Button(body, "OK", "ui_button_green", {0, -130, 0}, 240, 84, 5, [w] { w->ButtonClick(); });
  L::Localize(L::Caption(ok), 600);
  if constexpr (std::is_same_v<T, BigNoticeWindow>) {
    w->title_txt = title;
    w->notice_txt = text;
    host::UIButton* box = L::Button(body, "Check", "ui_button_grey", {-kW / 2.f + 60, -130, 0}, 56, 56, 5,
                                    [w] { w->CheckBtn(); });
    L::Caption(box)->SetText("");
    w->check = L::Sprite(box->gameObject(), "Mark", "ui_star", {}, 44, 44, 7);
  } else {
    w->m_titleTtxt = title;
    w->m_noticeTxt = text;
  }
  (void)big;
}

// The rewarded-ad mark: a badge on the accept button's upper left corner, clear of its caption.
host::GameObject* AdBadge(host::UIButton* button, int w, int h) {
  return L::Sprite(button->gameObject(), "AdIcon", "ui_rewarditem", {-w / 2.f + 12, h / 2.f - 8, 0}, 40, 40, 8)
      ->gameObject();
}

template <class T>
void Offer(host::GameObject& root) {
  constexpr int h = 480;
  T* w = Dialog<T>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_titleText = L::Title(body, h);
  w->m_noticeText = Body(body, 110, 90);
  constexpr bool doubled = std::is_same_v<T, TwoButtonWindow2>;
  const float px = doubled ? -120.f : 0.f;
  w->m_imageSprite = L::Sprite(body, "Picture", "gold_02", {px, 0, 0}, 110, 110, 3);
  w->m_countText = L::Label(body, "Count", {px, -70, 0}, 200, 40, 4, 30, true);
  if constexpr (doubled) {
    w->m_imageSprite2 = L::Sprite(body, "Picture2", "gold_02", {120, 0, 0}, 110, 110, 3);
    w->m_countText2 = L::Label(body, "Count2", {120, -70, 0}, 200, 40, 4, 30, true);
  }
  w->m_ExitObj = CloseX(body, h, [w] { w->ExitClick(); })->gameObject();
  if constexpr (std::is_same_v<T, OneButtonWindow>) {
    host::UIButton* ok = L::Button(body, "OK", "ui_button_green", {0, -170, 0}, 260, 84, 5, [w] { w->OnOKClickButton(); });
    L::Localize(L::Caption(ok), 600);
    w->m_ADIcon = AdBadge(ok, 260, 84);
  } else {
    host::UIButton* no = L::Button(body, "Close", doubled ? "ui_button_green" : "ui_button_grey", {-130, -170, 0}, 220, 84, 5,
                                   [w] { w->OnCloseClickButton(); });
    // The doubled offer's second button takes the plain reward; the other's declines.
    L::Localize(L::Caption(no), doubled ? 600 : 621);
    host::UIButton* ok = L::Button(body, "OK", "ui_button_green", {130, -170, 0}, 220, 84, 5, [w] { w->OnOKClickButton(); });
    L::Localize(L::Caption(ok), doubled ? 601 : 600);
    w->m_ADIcon = AdBadge(ok, 220, 84);
  }
}

void Quit(host::GameObject& root) {
  constexpr int h = 420;
  auto* w = root.AddComponent<GameQuitWindow>();
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = L::Title(body, h);
  w->m_info = Body(body, 40, 160);
  host::UIButton* quit = L::Button(body, "Quit", "ui_button_grey", {-130, -120, 0}, 220, 84, 5, [w] { w->GameQuit(); });
  w->m_quit = L::Caption(quit);
  host::UIButton* keep = L::Button(body, "Keep", "ui_button_green", {130, -120, 0}, 220, 84, 5, [w] { w->KeepPlay(); });
  w->m_keepGame = L::Caption(keep);
}

void Share(host::GameObject& root) {
  constexpr int h = 400;
  auto* w = Dialog<ShareWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_titleTxt = L::Title(body, h);
  w->m_noticeTxt = Body(body, 20, 200);
  CloseX(body, h, [w] { w->ExitClick(); });
  host::UIButton* ok = L::Button(body, "OK", "ui_button_green", {0, -130, 0}, 240, 84, 5, [w] { w->ButtonClick(); });
  L::Localize(L::Caption(ok), 600);
}

void Rate(host::GameObject& root) {
  constexpr int h = 420;
  auto* w = Dialog<RateWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = L::Title(body, h);
  w->m_info = Body(body, 30, 180);
  CloseX(body, h, [w] { w->ExitClick(); });
  host::UIButton* ok = L::Button(body, "Rate", "ui_button_green", {0, -130, 0}, 280, 84, 5, [w] { w->moveToRate(); });
  w->m_btnTxt = L::Caption(ok);
}

void Info(host::GameObject& root) {
  constexpr int h = 640;
  auto* w = Dialog<GameinfoWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = L::Title(body, h);
  // One page per how-to-play text.
  for (int i = 0; i < 5; ++i) {
    host::GameObject* page = L::Child(body, "Page" + std::to_string(i + 1), {0, 40, 0});
    Body(page, 0, 420);
    w->m_infoPage.push_back(page);
    w->infoTextIndexs.push_back(400 + i);
  }
  w->m_nowPageLabel = L::Label(body, "Page", {0, -200, 0}, 200, 40, 3, 26);
  host::UIButton* next = L::Button(body, "Next", "ui_button_green", {0, -260, 0}, 240, 80, 5, [w] { w->NextPage(); });
  w->m_nexTlabel = L::Caption(next);
}

}  // namespace

void WindowTemplates::RegisterDialogs() {
  host::Templates::Register("ui/notice_window", [](host::GameObject& r) { Notice<NoticeWindow>(r, false); });
  host::Templates::Register("ui/big_notice_window", [](host::GameObject& r) { Notice<BigNoticeWindow>(r, true); });
  host::Templates::Register("ui/one_button_window", [](host::GameObject& r) { Offer<OneButtonWindow>(r); });
  host::Templates::Register("ui/two_button_window", [](host::GameObject& r) { Offer<TwoButtonWindow>(r); });
  host::Templates::Register("ui/two_button_window2", [](host::GameObject& r) { Offer<TwoButtonWindow2>(r); });
  host::Templates::Register("ui/game_quit_window", Quit);
  host::Templates::Register("ui/shar_window", Share);
  host::Templates::Register("ui/rate_window", Rate);
  host::Templates::Register("ui/game_info_window", Info);
}
