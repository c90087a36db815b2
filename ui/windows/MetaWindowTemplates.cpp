// The templates of the map's meta windows: options, language, gold shop, coin bank, daily reward,
// collect-star box, gold-box gift and game services.

#include <functional>
#include <string>

#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UIGrid.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "host/view/Camera.h"
#include "ui/screens/ArchedText.h"
#include "ui/screens/FontManager.h"
#include "ui/screens/Text_Ani.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/view/Animator.h"
#include "host/widgets/UIPanel.h"
#include "ui/map/AdReward.h"
#include "ui/windows/AdRemoveWindow.h"
#include "ui/windows/BankShopWindow.h"
#include "ui/windows/Restore.h"
#include "ui/windows/CollectStarPopup.h"
#include "ui/windows/DailyRewardWindow.h"
#include "ui/windows/GameCenterWindow.h"
#include "ui/windows/SpecialGiftWindow.h"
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
// The package the package offer sells.
constexpr int kPackageRow = 8;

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
  constexpr int h = 740;
  auto* w = Popup<OptionWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = Fonted(L::Title(body, h));
  CloseX(body, h, [w] { w->BackButtonClick(); });
  host::UIButton* music = nullptr;
  host::UIButton* effect = nullptr;
  L::Localize(Pill(body, "Music", "ui_button_green", -130, 250, 230, [w] { w->ActiveBgSound(); }, &music), 610);
  L::Localize(Pill(body, "Effect", "ui_button_green", 130, 250, 230, [w] { w->ActiveEffectSound(); }, &effect), 611);
  w->bgSound = music->GetComponent<host::UISprite>();
  w->effectSound = effect->GetComponent<host::UISprite>();
  host::UIButton* push = nullptr;
  L::Localize(Pill(body, "Notification", "ui_button_green", 0, 145, 490, [w] { w->SwitchNotification(); }, &push), 612);
  // The switch's check box on its left end.
  L::Sprite(push->gameObject(), "Box", "ui_white", {-200, 0, 0}, 52, 52, 7);
  w->notification = L::Sprite(push->gameObject(), "Check", "ui_star", {-200, 0, 0}, 44, 44, 8)->gameObject();
  w->m_howtoplay = Pill(body, "HowToPlay", "ui_button_orange", -130, 40, 230, [w] { w->displayhowtoplay(); });
  w->m_language = Pill(body, "Language", "ui_button_orange", 130, 40, 230, [w] { w->LanguageClick(); });
  w->m_support = Pill(body, "Support", "ui_button_orange", 0, -65, 490, [w] { w->Support(); });
  w->m_save = Pill(body, "Save", "ui_button_green", -130, -170, 230, [w] { w->Save(); });
  w->m_load = Pill(body, "Load", "ui_button_green", 130, -170, 230, [w] { w->Load(); });
  w->m_privacyPolicy = Pill(body, "Privacy", "ui_button_grey", -130, -275, 230, [w] { w->PrivacyPolicy(); });
  w->m_termsofService = Pill(body, "Terms", "ui_button_grey", 130, -275, 230, [w] { w->TermsofService(); });
}

void GameCenter(host::GameObject& root) {
  constexpr int h = 560;
  auto* w = Popup<GameCenterWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = L::Title(body, h);
  CloseX(body, h, [w] { w->BackButtonClick(); });
  host::GameObject* column = L::Child(body, "Buttons", {0, 110, 0});
  auto* grid = column->AddComponent<host::UIGrid>();
  grid->arrangement = host::UIGrid::Arrangement::Vertical;
  grid->cellHeight = 110;
  w->m_btnGrid = grid;
  w->m_leaderboard = Pill(column, "Leaderboard", "ui_button_orange", 0, 0, 420, [w] { w->GoToLeaderBoard(); });
  w->m_achievement = Pill(column, "Achievement", "ui_button_orange", 0, 0, 420, [w] { w->GotoAhievement(); });
  host::UIButton* out = L::Button(body, "Logout", "ui_button_grey", {0, -190, 0}, 300, 84, 5, [w] { w->logout(); });
  L::Localize(Fonted(L::Caption(out)), 622);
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
  // Icon, amounts and price pill stacked without touching: the sale amount must stay clear of the pill.
  item->goldicon = L::Sprite(o, "GoldIcon", package ? "gold_04" : "gold_02", {0, h / 2.f - 32, 0}, 52, 52, 3);
  item->goldlabel = L::Label(o, "Gold", {0, -6, 0}, w - 20, 40, 4, 30, true);
  host::GameObject* sale = L::Child(o, "Sale", {0, -8, 0});
  item->beforesalegold = L::Label(sale, "Old", {0, 25, 0}, w - 20, 26, 4, 20);
  item->salegold = L::Label(sale, "New", {0, -6, 0}, w - 20, 32, 4, 28, true);
  item->salegold->SetColor({1, 0.85f, 0.2f, 1});
  item->shopsale = sale;
  const host::Ref<ShopItem> ref(item);
  host::UIButton* buy = L::Button(o, "Buy", "ui_button_green", {0, -h / 2.f + 30, 0}, w - 30, 56, 5, [ref] {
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

// The shop's head: gold, the free-coin button (a rewarded ad for the current free-coin row).
void ShopHead(host::GameObject* body, ShopWindow* shop, float y, std::function<void()> freeCoins) {
  L::Sprite(body, "GoldIcon", "gold_02", {-110, y, 0}, 56, 56, 3);
  shop->m_nowGold = L::Label(body, "Gold", {-10, y, 0}, 160, 50, 4, 30, true);
  L::Localize(Pill(body, "FreeCoin", "ui_button_orange", 170, y, 200, std::move(freeCoins)), 603);
}

void Shop(host::GameObject& root) {
  constexpr int w = 600, h = 1030;
  auto* shop = Popup<ShopWindow>(root);
  host::GameObject* body = L::Frame(&root, w, h);
  shop->m_titleTxt = Fonted(L::Title(body, h));
  host::UIButton* x = L::Button(body, "Exit", "ui_button_grey", {w / 2.f - 40, h / 2.f - 40, 0}, 64, 64, 5,
                                [shop] { shop->ExitClick(); });
  L::Caption(x)->SetText("X");
  ShopHead(body, shop, 410, [shop] { shop->freecoinclick(); });
  // The three packages on top, then the gold rows two by two.
  for (int i = 0; i < 3; ++i)
    shop->m_grid.emplace_back(Slot(body, "Package" + std::to_string(i), -190.f + 190.f * static_cast<float>(i), 250, 176, 200, true));
  for (int i = 0; i < 6; ++i)
    shop->m_grid.emplace_back(Slot(body, "Gold" + std::to_string(i), i % 2 == 0 ? -140.f : 140.f,
                                   45.f - 186.f * static_cast<float>(i / 2), 266, 176, false));
  // The boosters held, and the ad removal (covered once ads are removed).
  const char* boosters[] = {"ui_hammer", "ui_bomb", "ui_thunder"};
  for (int i = 0; i < 3; ++i) {
    const float bx = -250.f + 80.f * static_cast<float>(i);
    L::Sprite(body, std::string("Booster") + std::to_string(i), boosters[i], {bx, -447, 0}, 48, 48, 3);
    shop->List_CashData.emplace_back(L::Label(body, "Count" + std::to_string(i), {bx + 24, -471, 0}, 40, 30, 4, 24, true));
  }
  host::UIButton* adFree = nullptr;
  L::Localize(Pill(body, "AdFree", "ui_button_orange", 140, -457, 260, [shop] { shop->OnClickAdfreeButton(); }, &adFree), 2);
  host::UISprite* cover = L::Sprite(adFree->gameObject(), "Cover", "ui_button_grey", {}, 260, 84, 8);
  cover->gameObject()->AddComponent<host::UIBoxCollider>();
  cover->SetAutoResizeBoxCollider(true);
  L::Sprite(cover->gameObject(), "Check", "ui_check", {}, 56, 56, 9);
  shop->adfreeCover = cover->gameObject();
}

// The package offer: one package row sold through its own buy button, and a free-coin button.
void MiniShop(host::GameObject& root) {
  constexpr int w = 600, h = 620;
  auto* shop = Popup<ShopWindow>(root);
  shop->isMiniShop = true;
  host::GameObject* body = L::Frame(&root, w, h);
  shop->m_titleTxt = Fonted(L::Title(body, h));
  host::UIButton* x = L::Button(body, "Exit", "ui_button_grey", {w / 2.f - 40, h / 2.f - 40, 0}, 64, 64, 5,
                                [shop] { shop->ExitClick(); });
  L::Caption(x)->SetText("X");
  auto* coins = body->AddComponent<AdReward>();
  coins->log = "MiniShop";
  ShopHead(body, shop, 190, [coins] { coins->freecoinclick(); });
  coins->m_NowCoin = shop->m_nowGold;
  host::GameObject* freeCoin = body->transform().Find("FreeCoin")->gameObject();
  coins->freecoin = freeCoin->GetComponent<host::UISprite>();
  coins->freecointime = L::Label(freeCoin, "Timer", {0, -56, 0}, 160, 30, 6, 24, true);
  host::UISprite* cover = L::Sprite(freeCoin, "Cover", "ui_button_grey", {}, 200, 84, 8);
  cover->gameObject()->AddComponent<host::UIBoxCollider>();
  cover->SetAutoResizeBoxCollider(true);
  cover->SetColor({0.5f, 0.5f, 0.5f, 0.6f});
  coins->freecoinCover = cover->gameObject();
  L::Sprite(body, "Package", "gold_04", {0, 30, 0}, 160, 160, 3);
  host::GameObject* buyObj = nullptr;
  auto* restore = L::Child(body, "Restore")->AddComponent<Restore>();
  host::UIButton* buy = L::Button(body, "Buy", "ui_button_green", {0, -170, 0}, 300, 84, 5, [restore] { restore->BuyCoinClick(); });
  buyObj = buy->gameObject();
  restore->m_restorebg = buy->GetComponent<host::UISprite>();
  restore->pricetxt = L::Caption(buy);
  restore->Init(kPackageRow);
  shop->m_Restore = buyObj;
}

void AdFree(host::GameObject& root) {
  constexpr int h = 480;
  auto* w = Popup<AdRemoveWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = Fonted(L::Title(body, h));
  CloseX(body, h, [w] { w->EXitClick(); });
  w->m_adFreeInfo = Fonted(L::Label(body, "Text", {0, 40, 0}, kW - 80, 150, 4, 28));
  w->m_btnLabel = Pill(body, "Buy", "ui_button_green", 0, -140, 300, [w] { w->okbtnclick(); });
}

void BankEffect(host::GameObject& root) {
  auto* w = root.AddComponent<BankEffectWindow>();
  root.SetLayer(host::Camera::kUiLayer);
  root.AddComponent<host::UIPanel>();
  host::UIButton* banner = L::Button(&root, "Body", "ui_ribbon", {}, 520, 120, 1, [w] { w->Click_MissionPop(); });
  L::Sprite(banner->gameObject(), "Coin", "gold_04", {-200, 0, 0}, 80, 80, 2);
  L::Localize(Fonted(L::Label(banner->gameObject(), "Title", {30, 4, 0}, 380, 70, 2, 40, true)), 604);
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

// One reward of the daily window: its picture, the coin beside a gold amount and the amount.
host::GameObject* Reward(host::GameObject* body, const char* name, float x, host::Ref<host::UISprite>& picture,
                         host::Ref<host::UILabel>& amount, host::Ref<host::GameObject>& coin) {
  host::GameObject* group = L::Child(body, name, {x, 40, 0});
  L::Sprite(group, "Back", "ui_white", {0, 10, 0}, 200, 200, 2)->SetColor({1, 0.93f, 0.82f, 1});
  picture = L::Sprite(group, "Picture", "gold_02", {0, 30, 0}, 120, 120, 3);
  coin = L::Sprite(group, "Coin", "gold_02", {-62, -60, 0}, 36, 36, 3)->gameObject();
  amount = L::Label(group, "Amount", {14, -60, 0}, 150, 44, 4, 34, true);
  return group;
}

void Daily(host::GameObject& root) {
  constexpr int h = 520;
  auto* w = Popup<DailyRewardWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = Fonted(L::Title(body, h));
  w->m_dailyReward = Reward(body, "Reward", 0, w->m_dailyRewardSpr, w->m_dailyRewardLabel, w->Coin1);
  w->m_dailyReward2 = Reward(body, "Reward2", 124, w->m_dailyRewardSpr2, w->m_dailyRewardLabel2, w->Coin2);
  host::UIButton* ad = L::Button(body, "Ad", "ui_button_orange", {0, -170, 0}, 300, 84, 5, [w] { w->OnAdButtonClock(); });
  L::Localize(Fonted(L::Caption(ad)), 601);
  L::Sprite(ad->gameObject(), "AdIcon", "ui_rewarditem", {-138, 34, 0}, 40, 40, 8);
  w->AdButton = ad->gameObject();
  host::UIButton* take = L::Button(body, "Take", "ui_button_green", {0, -170, 0}, 240, 84, 5, [w] { w->TakeClick(); });
  L::Localize(Fonted(L::Caption(take)), 600);
  w->Button = take->gameObject();
}

// The box's three clips: a shake while the ad is offered, and the opening that shows the prize and
// then the second take button (with the ad bonus or without an ad).
void BoxClips(host::Animator* ani) {
  using P = host::AnimationTrack::Property;
  host::AnimatorState idle;
  idle.name = "BoxIdle";
  idle.loop = true;
  idle.tracks.push_back({P::LocalScale, "Body/Box", {{0, {1, 1, 1}}}});
  idle.tracks.push_back({P::LocalScale, "Body/Prize", {{0, {0, 0, 1}}}});
  host::AnimatorState shake;
  shake.name = "CollectBox";
  shake.length = 0.6f;
  shake.loop = true;
  shake.tracks.push_back({P::LocalScale, "Body/Box", {{0, {1, 1, 1}}, {0.3f, {1.08f, 0.94f, 1}}, {0.6f, {1, 1, 1}}}});
  shake.tracks.push_back({P::LocalScale, "Body/Prize", {{0, {0, 0, 1}}}});
  ani->AddState(std::move(idle), 1);
  ani->AddState(std::move(shake), 1);
  for (const char* name : {"CollectBox2", "CollectBox3"}) {
    host::AnimatorState open;
    open.name = name;
    open.length = 0.5f;
    open.tracks.push_back({P::LocalScale, "Body/Box", {{0, {1, 1, 1}}, {0.25f, {0.2f, 0.2f, 1}}}});
    open.tracks.push_back({P::LocalScale, "Body/Prize", {{0, {0, 0, 1}}, {0.25f, {0.2f, 0.2f, 1}}, {0.5f, {1, 1, 1}}}});
    open.events.push_back({0.5f, CollectStarPopup::kShowOkEvent});
    ani->AddState(std::move(open), 1);
  }
}

void Collect(host::GameObject& root) {
  constexpr int h = 600;
  auto* w = root.AddComponent<CollectStarPopup>();
  host::Animator* ani = L::CloseClip(&root, "TO_TOP", "Popup_pop", {0, 500, 0});
  root.AddComponent<Child>();
  host::GameObject* body = L::Frame(&root, kW, h);
  L::Localize(Fonted(L::Title(body, h)), 605);
  CloseX(body, h, [w] { w->ExitClick(); });
  host::UIButton* box = L::Button(body, "Box", "ui_rewarditem", {0, 90, 0}, 200, 200, 3, [w] { w->ClickBox(); });
  L::Caption(box)->gameObject()->SetActive(false);
  w->OpenBox = L::Sprite(box->gameObject(), "Open", "ui_star", {0, 60, 0}, 70, 70, 4)->gameObject();
  host::UISprite* closed = L::Sprite(box->gameObject(), "Closed", "ui_lock", {0, 0, 0}, 70, 70, 4);
  w->CloseBox = closed->gameObject();
  host::GameObject* prize = L::Child(body, "Prize", {0, 90, 0});
  w->ImageSprite = L::Sprite(prize, "Item", "item_01", {-70, 0, 0}, 110, 110, 6);
  w->ImageSprite2 = L::Sprite(prize, "Item2", "item_01", {70, 0, 0}, 110, 110, 6);
  host::UIButton* ad = L::Button(body, "Ad", "ui_button_orange", {0, -110, 0}, 300, 84, 5, [w] { w->OnClickVideo(); });
  L::Localize(Fonted(L::Caption(ad)), 601);
  L::Sprite(ad->gameObject(), "AdIcon", "ui_rewarditem", {-138, 34, 0}, 40, 40, 8);
  w->Button = ad->gameObject();
  // Over the ad offer while no ad is ready or its bonus is taken: it takes the press.
  host::UISprite* cover = L::Sprite(body, "AdCover", "ui_button_grey", {0, -110, 0}, 300, 84, 9);
  cover->gameObject()->AddComponent<host::UIBoxCollider>();
  cover->SetAutoResizeBoxCollider(true);
  L::Localize(Fonted(L::Label(cover->gameObject(), "Label", {}, 276, 68, 10, 30, true)), 601);
  w->ADButton = cover->gameObject();
  host::UIButton* ok = L::Button(body, "OK", "ui_button_green", {0, -210, 0}, 240, 84, 5, [w] { w->OnClickOKButton(); });
  L::Localize(Fonted(L::Caption(ok)), 600);
  w->OKButton = ok->gameObject();
  host::UIButton* ok2 = L::Button(body, "OK2", "ui_button_green", {0, -210, 0}, 240, 84, 5, [w] { w->OnClickOKButton(); });
  L::Localize(Fonted(L::Caption(ok2)), 600);
  w->OKButton2 = ok2->gameObject();
  BoxClips(ani);
  w->Animator = ani;
}

void Gift(host::GameObject& root) {
  constexpr int h = 520;
  auto* w = Popup<SpecialGiftWindow>(root);
  host::GameObject* body = L::Frame(&root, kW, h);
  w->m_title = Fonted(L::Title(body, h));
  L::Sprite(body, "Picture", "gold_04", {0, 110, 0}, 140, 140, 3);
  w->m_goldLabel = L::Label(body, "Gold", {0, 10, 0}, 300, 56, 4, 44, true);
  w->m_info = Fonted(L::Label(body, "Text", {0, -70, 0}, kW - 80, 80, 4, 28));
  host::UIButton* ok = L::Button(body, "OK", "ui_button_green", {0, -180, 0}, 240, 84, 5, [w] { w->BackButtonClick(); });
  w->m_btnTxt = Fonted(L::Caption(ok));
}

// The play screen's banner of bent texts; number 6 is the shuffle text. The others wait for texts
// of their own and stay empty.
void ComboText(host::GameObject& root) {
  root.SetLayer(host::Camera::kUiLayer);
  auto* ani = root.AddComponent<Text_Ani>();
  L::Sprite(&root, "Ribbon", "ui_ribbon", {}, 520, 120, 1001)->SetType(host::UISprite::Type::Sliced);
  for (int i = 0; i <= Text_Ani::kShuffle; ++i) {
    host::UILabel* label = Fonted(L::Label(&root, "Text" + std::to_string(i), {0, -6, 0}, 440, 76, 1002, 50, true));
    if (i == Text_Ani::kShuffle) L::Localize(label, 606);
    auto* arched = label->gameObject()->AddComponent<ArchedText>();
    arched->curveScale = 40;
    ani->text_ArchedText.emplace_back(arched);
    label->gameObject()->SetActive(false);
  }
}

}  // namespace

void WindowTemplates::RegisterMetaWindows() {
  host::Templates::Register("ui/shop_window", Shop);
  host::Templates::Register("ui/shop_window2", MiniShop);
  host::Templates::Register("ui/bank_shop_window", Bank);
  host::Templates::Register("ui/ad_free_window", AdFree);
  host::Templates::Register("ui/bank_effect_window", BankEffect);
  host::Templates::Register("ui/option_window", Options);
  host::Templates::Register("ui/language_window", Languages);
  host::Templates::Register("ui/daily_reward_window", Daily);
  host::Templates::Register("ui/collect_star_popup", Collect);
  host::Templates::Register("ui/special_gift_window", Gift);
  host::Templates::Register("ui/game_center_window", GameCenter);
  host::Templates::Register("ui/PF_ComboText", ComboText);
}
