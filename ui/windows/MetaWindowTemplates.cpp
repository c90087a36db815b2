// The templates of the map's settings windows: options and language.

#include <functional>
#include <string>

#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/screens/FontManager.h"
#include "ui/windows/CloseAnimations.h"
#include "ui/windows/LanguageWindow.h"
#include "ui/windows/OptionWindow.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowTemplates.h"

namespace {

using L = WindowLook;

constexpr int kW = 560;

// The settings windows leave upwards, as the dialogs do.
template <class T>
T* Popup(host::GameObject& root) {
  T* w = root.AddComponent<T>();
  L::CloseClip(&root, "TO_TOP", "Popup_pop", {0, 500, 0});
  root.AddComponent<Child>();
  return w;
}

// A label that takes the language's font whenever the window applies it.
host::UILabel* Fonted(host::UILabel* label) {
  if (label) label->gameObject()->AddComponent<FontManager>();
  return label;
}

host::UIButton* CloseX(host::GameObject* body, int h, std::function<void()> click) {
  host::UIButton* b = L::Button(body, "Exit", "ui_button_grey", {kW / 2.f - 40, h / 2.f - 40, 0}, 64, 64, 5,
                                std::move(click));
  L::Caption(b)->SetText("X");
  return b;
}

// A pill whose caption the window fills (its label is returned).
host::UILabel* Pill(host::GameObject* body, const char* name, const char* sprite, float x, float y, int w,
                    std::function<void()> click, host::UIButton** button = nullptr) {
  host::UIButton* b = L::Button(body, name, sprite, {x, y, 0}, w, 84, 5, std::move(click));
  if (button) *button = b;
  return Fonted(L::Caption(b));
}

void Options(host::GameObject& root) {
  constexpr int h = 680;
  auto* w = Popup<OptionWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = Fonted(L::Title(body, h));
  CloseX(body, h, [w] { w->BackButtonClick(); });
  host::UIButton* music = nullptr;
  host::UIButton* effect = nullptr;
  L::Localize(Pill(body, "Music", "ui_button_green", -130, 190, 230, [w] { w->ActiveBgSound(); }, &music), 610);
  L::Localize(Pill(body, "Effect", "ui_button_green", 130, 190, 230, [w] { w->ActiveEffectSound(); }, &effect), 611);
  w->bgSound = music->GetComponent<host::UISprite>();
  w->effectSound = effect->GetComponent<host::UISprite>();
  host::UIButton* push = nullptr;
  L::Localize(Pill(body, "Notification", "ui_button_green", 0, 80, 490, [w] { w->SwitchNotification(); }, &push), 612);
  // The switch's check box on its left end.
  L::Sprite(push->gameObject(), "Box", "ui_white", {-200, 0, 0}, 52, 52, 7);
  w->notification = L::Sprite(push->gameObject(), "Check", "ui_star", {-200, 0, 0}, 44, 44, 8)->gameObject();
  w->m_howtoplay = Pill(body, "HowToPlay", "ui_button_orange", -130, -30, 230, [w] { w->displayhowtoplay(); });
  w->m_language = Pill(body, "Language", "ui_button_orange", 130, -30, 230, [w] { w->LanguageClick(); });
  w->m_support = Pill(body, "Support", "ui_button_orange", 0, -140, 490, [w] { w->Support(); });
  w->m_privacyPolicy = Pill(body, "Privacy", "ui_button_grey", -130, -250, 230, [w] { w->PrivacyPolicy(); });
  w->m_termsofService = Pill(body, "Terms", "ui_button_grey", 130, -250, 230, [w] { w->TermsofService(); });
}

void Languages(host::GameObject& root) {
  constexpr int h = 620;
  auto* w = Popup<LanguageWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_titletxt = Fonted(L::Title(body, h));
  CloseX(body, h, [w] { w->ExitClick(); });
  // Each language named in itself, in the order of the language values.
  struct Entry {
    const char* name;
    const char* caption;
    void (LanguageWindow::*click)();
  };
  const Entry entries[] = {{"ko", "한국어", &LanguageWindow::ko_Click},      {"en", "English", &LanguageWindow::en_Click},
                           {"ja", "日本語", &LanguageWindow::ja_Click},      {"zh_TW", "繁體中文", &LanguageWindow::ch_tw_Click},
                           {"zh_CN", "简体中文", &LanguageWindow::ch_cn_Click}, {"ru", "Русский", &LanguageWindow::ru_Click},
                           {"de", "Deutsch", &LanguageWindow::de_Click},    {"fr", "Français", &LanguageWindow::fr_Click},
                           {"es", "Español", &LanguageWindow::es_Click}};
  int i = 0;
  for (const Entry& e : entries) {
    const float x = static_cast<float>(i % 3 - 1) * 170.f;
    const float y = 150.f - static_cast<float>(i / 3) * 130.f;
    const auto click = e.click;
    host::UIButton* b = L::Button(body, e.name, "ui_button_green", {x, y, 0}, 160, 84, 5, [w, click] { (w->*click)(); });
    // Each name keeps one font, whatever the current language (the glyph fallback draws its letters).
    L::Caption(b)->SetText(e.caption);
    w->m_languageList.emplace_back(
        L::Sprite(b->gameObject(), "Check", "ui_star", {62, 30, 0}, 40, 40, 8)->gameObject());
    ++i;
  }
}

}  // namespace

void WindowTemplates::RegisterMetaWindows() {
  host::Templates::Register("ui/option_window", Options);
  host::Templates::Register("ui/language_window", Languages);
}
