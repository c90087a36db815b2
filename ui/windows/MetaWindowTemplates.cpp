// The templates of the map's meta windows: options, language, gold shop and coin bank.

#include <functional>
#include <string>

#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/screens/FontManager.h"
#include "host/widgets/UIBoxCollider.h"
#include "ui/windows/BankShopWindow.h"
#include "ui/windows/CloseAnimations.h"
#include "ui/windows/LanguageWindow.h"
#include "ui/windows/OptionWindow.h"
#include "ui/windows/ShopItem.h"
#include "ui/windows/ShopWindow.h"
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

// A badge over a slot's corner: a ribbon with a localised caption.
host::UISprite* Badge(host::GameObject* slot, const char* name, int textId, float x, float y) {
  host::UISprite* ribbon = L::Sprite(slot, name, "ui_ribbon", {x, y, 0}, 180, 40, 9);
  host::UILabel* caption = Fonted(L::Label(ribbon->gameObject(), "Label", {}, 164, 32, 10, 22, true));
  L::Localize(caption, textId);
  return ribbon;
}

// One slot of the shop's grid: gold picture and amount (or old and sale amounts), a price pill
// that buys.
ShopItem* Slot(host::GameObject* parent, const std::string& name, float x, float y, int w, int h, bool package) {
  host::GameObject* o = L::Child(parent, name, {x, y, 0});
  auto* item = o->AddComponent<ShopItem>();
  L::Sprite(o, "Back", "ui_white", {}, w, h, 2)->SetColor({1, 0.93f, 0.82f, 1});
  item->goldicon = L::Sprite(o, "GoldIcon", package ? "gold_04" : "gold_02", {0, h / 2.f - 42, 0}, 60, 60, 3);
  item->goldlabel = L::Label(o, "Gold", {0, -10, 0}, w - 20, 40, 4, 30, true);
  host::GameObject* sale = L::Child(o, "Sale", {0, -8, 0});
  item->beforesalegold = L::Label(sale, "Old", {0, 16, 0}, w - 20, 28, 4, 22);
  item->salegold = L::Label(sale, "New", {0, -14, 0}, w - 20, 36, 4, 30, true);
  item->salegold->SetColor({1, 0.85f, 0.2f, 1});
  item->shopsale = sale;
  const host::Ref<ShopItem> ref(item);
  host::UIButton* buy = L::Button(o, "Buy", "ui_button_green", {0, -h / 2.f + 34, 0}, w - 30, 56, 5, [ref] {
    if (ref) ref->BuyCoinClick();
  });
  item->m_button = buy->GetComponent<host::UISprite>();
  item->paylabel = L::Caption(buy);
  if (!package) {
    item->mostpopular = Badge(o, "MostPopular", 618, 0, h / 2.f - 6);
    item->bestvalue = Badge(o, "BestValue", 619, 0, h / 2.f - 6);
  }
  return item;
}

void Shop(host::GameObject& root) {
  constexpr int w = 600, h = 980;
  auto* shop = Popup<ShopWindow>(root);
  host::GameObject* body = L::Frame(&root, w, h);
  shop->m_titleTxt = Fonted(L::Title(body, h));
  host::UIButton* x = L::Button(body, "Exit", "ui_button_grey", {w / 2.f - 40, h / 2.f - 40, 0}, 64, 64, 5,
                                [shop] { shop->ExitClick(); });
  L::Caption(x)->SetText("X");
  L::Sprite(body, "GoldIcon", "gold_02", {-110, 380, 0}, 56, 56, 3);
  shop->m_nowGold = L::Label(body, "Gold", {-10, 380, 0}, 160, 50, 4, 30, true);
  L::Localize(Pill(body, "FreeCoin", "ui_button_orange", 170, 380, 200, [shop] { shop->freecoinclick(); }), 603);
  // The three packages on top, then the gold rows two by two.
  for (int i = 0; i < 3; ++i)
    shop->m_grid.emplace_back(Slot(body, "Package" + std::to_string(i), -190.f + 190.f * static_cast<float>(i), 220, 176, 200, true));
  for (int i = 0; i < 6; ++i)
    shop->m_grid.emplace_back(Slot(body, "Gold" + std::to_string(i), i % 2 == 0 ? -140.f : 140.f,
                                   10.f - 190.f * static_cast<float>(i / 2), 266, 176, false));
}

void Bank(host::GameObject& root) {
  constexpr int h = 620;
  auto* bank = Popup<BankShopWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  L::Localize(Fonted(L::Title(body, h)), 604);
  CloseX(body, h, [bank] { bank->EXitClick(); });
  bank->BankClose = L::Sprite(body, "Closed", "gold_02", {0, 150, 0}, 120, 120, 3)->gameObject();
  bank->BankFull = L::Sprite(body, "Full", "gold_04", {0, 150, 0}, 140, 140, 3)->gameObject();
  bank->BankOpen = L::Sprite(body, "Open", "gold_04", {0, 150, 0}, 140, 140, 3)->gameObject();
  bank->SaleImage = L::Sprite(body, "Sale", "ui_star", {90, 200, 0}, 70, 70, 4)->gameObject();
  bank->SalePercent = L::Label(bank->SaleImage.get(), "Percent", {}, 70, 30, 5, 20, true);
  bank->starCount = L::Label(body, "Fill", {0, 55, 0}, 300, 44, 4, 32, true);
  bank->SaleGold = L::Label(body, "SaleGold", {0, 5, 0}, 300, 40, 4, 30, true);
  bank->text = Fonted(L::Label(body, "Text", {0, -80, 0}, kW - 80, 110, 4, 26));
  host::UIButton* buy = L::Button(body, "Buy", "ui_button_green", {0, -220, 0}, 260, 84, 5, [bank] { bank->okbtnclick(); });
  bank->paylabel = L::Caption(buy);
  // While the bank is not full, its cover takes the press.
  host::UISprite* cover = L::Sprite(buy->gameObject(), "Cover", "ui_button_grey", {}, 260, 84, 8);
  cover->gameObject()->AddComponent<host::UIBoxCollider>();
  cover->SetAutoResizeBoxCollider(true);
  L::Label(cover->gameObject(), "Lock", {}, 236, 68, 9, 30, true)->SetText("$0.99");
  bank->Cever = cover->gameObject();
}

}  // namespace

void WindowTemplates::RegisterMetaWindows() {
  host::Templates::Register("ui/shop_window", Shop);
  host::Templates::Register("ui/bank_shop_window", Bank);
  host::Templates::Register("ui/option_window", Options);
  host::Templates::Register("ui/language_window", Languages);
}
