#include "ui/map/WorldMapBuilder.h"

#include <memory>
#include <string>

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/view/Animator.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UIDragScrollView.h"
#include "host/widgets/UIGrid.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIScrollView.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/UIWidget.h"
#include "host/widgets/UIWrapContent.h"
#include "ui/map/BankIcon.h"
#include "ui/map/CollecteIcon.h"
#include "ui/map/DailyRewardGoldAni.h"
#include "ui/map/StageItem.h"
#include "ui/map/StageItemLien.h"
#include "ui/map/StageItemManager.h"
#include "ui/map/WorldMapUI.h"
#include "ui/screens/ButtonAniManager.h"
#include "ui/screens/HightController.h"
#include "ui/screens/MenuManager.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/screens/WidgetMaker.h"

namespace {

using W = WidgetMaker;

constexpr int kButton = 120;
// Room above the top row for the marker standing on it.
constexpr float kMargin = 60;
// The list's view, in the map's units: from above the top row down to above the play button.
constexpr float kViewTop = WorldMapBuilder::kListTop + WorldMapBuilder::kItemSize / 2 + kMargin;
constexpr float kViewBottom = -330;

StageItem* MakeButton(host::GameObject* row, int i) {
  const float x = -225.f + 150.f * static_cast<float>(i);
  host::UIButton* button = W::Button("Stage" + std::to_string(i), row, {x, 0, 0}, "ui_button_green", kButton,
                                     kButton - 10, 3, "", -1, nullptr);
  host::GameObject* go = button->gameObject();
  go->AddComponent<host::UIDragScrollView>();
  StageItem* item = go->AddComponent<StageItem>();
  const host::Ref<StageItem> self(item);
  button->AddOnClick([self](host::GameObject*) {
    if (self) self->OnStageStartButtonClick();
  });
  // The number stays in sight over a closed stage's cover.
  item->m_StageNum = W::Label("Number", go, {0, 8, 0}, "", 100, 60, 44, 10);
  for (int s = 0; s < 3; ++s) {
    const host::Vector3 at{-32.f + 32.f * static_cast<float>(s), -38, 0};
    W::Sprite("StarBg" + std::to_string(s), go, at, "ui_star_empty", 30, 30, 5);
    item->m_Stars.emplace_back(W::Sprite("Star" + std::to_string(s), go, at, "ui_star", 30, 30, 6)->gameObject());
  }
  // A closed stage's cover lies over the button and takes its press.
  host::UISprite* cover = W::Sprite("Cover", go, {0, 0, 0}, "ui_button_grey", kButton, kButton - 10, 8);
  cover->gameObject()->AddComponent<host::UIBoxCollider>();
  cover->SetAutoResizeBoxCollider(true);
  cover->gameObject()->AddComponent<host::UIDragScrollView>();
  W::Sprite("Lock", cover->gameObject(), {0, -36, 0}, "key", 40, 40, 9);
  item->m_Cover = cover->gameObject();
  return item;
}

// The flying gold: from the middle of the map up to the gold label, then the count-up.
void FlyingGoldClip(host::GameObject* o) {
  using P = host::AnimationTrack::Property;
  auto* ani = o->AddComponent<host::Animator>();
  host::AnimatorState fly;
  fly.name = "Fly";
  fly.length = 0.6f;
  fly.tracks.push_back({P::LocalPosition, "", {{0, {0, 0, 0}}, {0.6f, {-230, 500, 0}}}});
  fly.tracks.push_back({P::LocalScale, "", {{0, {1.6f, 1.6f, 1}}, {0.6f, {0.6f, 0.6f, 1}}}});
  fly.events.push_back({0.6f, std::string(dailyrewardgoldani::kEndEvent)});
  ani->AddState(std::move(fly));
}

// The animated button's clips: a rest pose, a beat while special, a press and a display pop, each
// ending in its event.
ButtonAniManager* ButtonAniClips(host::GameObject* o) {
  using P = host::AnimationTrack::Property;
  auto* ani = o->AddComponent<host::Animator>();
  host::AnimatorState rest{"Button", 1, true, {{P::LocalScale, "", {{0, {1, 1, 1}}}}}, {}, {}};
  host::AnimatorState special{
      "Button_Special", 0.8f, true, {{P::LocalScale, "", {{0, {1, 1, 1}}, {0.4f, {1.15f, 1.15f, 1}}, {0.8f, {1, 1, 1}}}}}, {}, {}};
  host::AnimatorState press{"Button_press", 0.15f, false, {{P::LocalScale, "", {{0, {0.9f, 0.9f, 1}}, {0.15f, {1, 1, 1}}}}},
                            {{0.15f, "SetPressAniEnd"}}, {}};
  host::AnimatorState display{"Button_Display", 0.3f, false, {{P::LocalScale, "", {{0, {0.6f, 0.6f, 1}}, {0.3f, {1, 1, 1}}}}},
                              {{0.3f, "ButtonDisplayEnd"}}, {}};
  for (auto* st : {&rest, &special, &press, &display}) ani->AddState(std::move(*st));
  return o->AddComponent<ButtonAniManager>();
}

}  // namespace

host::GameObject* WorldMapBuilder::Build(host::GameObject* uiRoot) {
  host::GameObject* root = W::Object("WorldMap", uiRoot);
  root->AddComponent<host::UIPanel>()->SetDepth(1);
  root->SetActive(false);
  root->AddComponent<UI_WorldMap>();
  WorldMapUI* hud = root->AddComponent<WorldMapUI>();
  MenuManager* menu = root->AddComponent<MenuManager>();
  StageItemManager* map = root->AddComponent<StageItemManager>();
  map->StartPos = {0, kListTop, 0};

  // Heads-up: gold and stars, kept clear of a notch.
  host::GameObject* hudTop = W::Object("Top", root);
  hudTop->AddComponent<TopHightController>();
  W::Sprite("GoldIcon", hudTop, {-230, 500, 0}, "gold_02", 56, 56, 2);
  hud->m_goldLabel = W::Label("Gold", hudTop, {-120, 500, 0}, "0", 160, 56, 40, 2);
  W::Sprite("StarIcon", hudTop, {90, 500, 0}, "ui_star", 56, 56, 2);
  hud->m_starLabel = W::Label("Stars", hudTop, {200, 500, 0}, "0", 160, 56, 40, 2);
  W::Label("Title", root, {0, 380, 0}, "Brillora", 300, 90, 60, 2);
  // The "+" beside the gold opens the shop.
  auto hudRef = std::make_shared<host::Ref<WorldMapUI>>(hud);
  host::UIButton* plus = W::Button("GoldPlus", hudTop, {-18, 500, 0}, "ui_plus", 46, 46, 3, "", -1, [hudRef] {
    if (WorldMapUI* h = hudRef->get()) h->goldplusclick();
  });
  hud->goldplus = plus->GetComponent<host::UISprite>();
  // Free coins for an ad, with the cool-down timer under the button.
  host::UIButton* coin = W::Button("FreeCoin", hudTop, {250, 410, 0}, "gold_04", 76, 76, 3, "", -1, [hudRef] {
    if (WorldMapUI* h = hudRef->get()) h->freecoinclick();
  });
  hud->freecoin = coin->GetComponent<host::UISprite>();
  W::Sprite("AdIcon", coin->gameObject(), {28, 28, 0}, "ui_rewarditem", 32, 32, 5);
  hud->freecointime = W::Label("Timer", coin->gameObject(), {0, -44, 0}, "", 110, 30, 24, 6);
  hud->freecointime->gameObject()->SetActive(false);
  // The super-sale icon of hot time, with its button animation.
  host::GameObject* sale = W::Sprite("SuperSale", hudTop, {172, 410, 0}, "ui_ribbon", 70, 46, 3)->gameObject();
  W::Label("Label", sale, {0, 0, 0}, "", 70, 40, 18, 4, 617);
  ButtonAniManager* saleAni = ButtonAniClips(sale);
  sale->SetActive(false);
  hud->supersaleicon = sale->GetComponent<host::UISprite>();
  hud->supersaleAnimation = saleAni;
  // The collected stars and their box.
  auto collectRef = std::make_shared<host::Ref<CollecteIcon>>();
  host::UIButton* collect = W::Button("Collect", hudTop, {-170, 410, 0}, "ui_rewarditem", 64, 64, 3, "", -1,
                                      [collectRef] {
                                        if (CollecteIcon* icon = collectRef->get()) icon->OnClick();
                                      });
  CollecteIcon* collected = collect->gameObject()->AddComponent<CollecteIcon>();
  *collectRef = collected;
  collected->CollecteObj = W::Sprite("Ready", collect->gameObject(), {22, 24, 0}, "ui_star", 32, 32, 5)->gameObject();
  collected->CollecteText = W::Label("Count", collect->gameObject(), {0, -44, 0}, "", 110, 30, 24, 6);
  hud->collecteIcon = collected;
  // The gold that flies in before the label counts up.
  host::UISprite* flying = W::Sprite("FlyingGold", root, {0, 0, 0}, "gold_04", 90, 90, 20);
  FlyingGoldClip(flying->gameObject());
  flying->gameObject()->AddComponent<dailyrewardgoldani>()->m_worldmap = hud;
  flying->gameObject()->SetActive(false);
  hud->dailyrewardgold = flying;
  // The coin bank: its icon with the gold it holds, beside the title.
  auto bankRef = std::make_shared<host::Ref<BankIcon>>();
  host::UIButton* bankButton = W::Button("Bank", hudTop, {-250, 410, 0}, "gold_02", 76, 76, 3, "", -1, [bankRef] {
    if (BankIcon* icon = bankRef->get()) icon->OnClick();
  });
  BankIcon* bank = bankButton->gameObject()->AddComponent<BankIcon>();
  *bankRef = bank;
  bank->BankRoot = bankButton->gameObject();
  bank->m_BankOpne = W::Sprite("Open", bankButton->gameObject(), {0, 6, 0}, "gold_04", 64, 64, 4)->gameObject();
  bank->m_BankFull = W::Sprite("Full", bankButton->gameObject(), {24, 30, 0}, "ui_star", 36, 36, 5)->gameObject();
  bank->m_BankCoinCountText = W::Label("Count", bankButton->gameObject(), {0, -44, 0}, "0", 110, 30, 24, 6);
  hud->bankIcon = bank;

  // The stage list.
  host::GameObject* list = W::Object("StageList", root, {0, kListTop, 0});
  host::UIPanel* panel = list->AddComponent<host::UIPanel>();
  panel->SetDepth(2);
  panel->SetClipping(host::UIPanel::Clipping::Clip);
  const float top = kViewTop - kListTop, bottom = kViewBottom - kListTop;
  panel->SetBaseClipRegion({0, (top + bottom) / 2}, {640, top - bottom});
  host::UIScrollView* view = list->AddComponent<host::UIScrollView>();
  // A press between the buttons drags the list too: an area behind them over the whole view.
  host::UIWidget* area =
      W::Object("DragArea", root, {0, (kViewTop + kViewBottom) / 2, 0})->AddComponent<host::UIWidget>();
  area->SetDimensions(640, static_cast<int>(kViewTop - kViewBottom));
  area->gameObject()->AddComponent<host::UIBoxCollider>();
  area->SetAutoResizeBoxCollider(true);
  area->gameObject()->AddComponent<host::UIDragScrollView>()->SetScrollView(view);
  host::UIWidget* sizing = W::Object("Size", list, {0, kItemSize / 2, 0})->AddComponent<host::UIWidget>();
  sizing->SetPivot(host::UIWidget::Pivot::Top);
  sizing->SetDimensions(640, static_cast<int>(kItemSize));
  // The list's bounds take in the room above the top row, so the scroll keeps it.
  host::UIWidget* margin = W::Object("Margin", list, {0, kItemSize / 2, 0})->AddComponent<host::UIWidget>();
  margin->SetPivot(host::UIWidget::Pivot::Bottom);
  margin->SetDimensions(640, static_cast<int>(kMargin));
  host::GameObject* content = W::Object("Content", list);
  host::UIWrapContent* wrap = content->AddComponent<host::UIWrapContent>();
  wrap->itemSize = kItemSize;
  wrap->maxIndex = 0;
  wrap->minIndex = -1;
  for (int r = 0; r < kRows; ++r) {
    host::GameObject* row = W::Object("Row" + std::to_string(r), content, {0, -kItemSize * static_cast<float>(r), 0});
    StageItemLien* line = row->AddComponent<StageItemLien>();
    for (int i = 0; i < 4; ++i) line->Items.emplace_back(MakeButton(row, i));
    map->m_NewStageItemLiens.emplace_back(line);
  }
  map->m_ScrollView = view;
  map->m_WrapContent = wrap;
  map->m_Widget = sizing;
  map->m_SpringPnael = list;
  host::GameObject* marker = W::Object("Marker", content);
  W::Sprite("Character", marker, {0, 62, 0}, "character", 76, 76, 12);
  marker->SetActive(false);
  map->m_MyCharacter = marker;

  // The play button carries the next stage's label.
  const host::Ref<StageItemManager> self(map);
  host::UIButton* play = W::Button("PlayButton", root, {0, -410, 0}, "ui_button_orange", 320, 96, 3, "", -1, [self] {
    if (self) self->OnStageStartButtonClick();
  });
  host::UILabel* label = play->gameObject()->GetComponentInChildren<host::UILabel>(true);
  if (!label) label = W::Label("Label", play->gameObject(), {0, 0, 0}, "", 296, 80, 48, 4);
  map->m_stageText = label;

  // The bottom button row, centred on the buttons shown.
  host::GameObject* menuRow = W::Object("Menu", root, {0, -520, 0});
  host::UIGrid* grid = menuRow->AddComponent<host::UIGrid>();
  grid->pivot = host::UIWidget::Pivot::Center;
  grid->cellWidth = 152;
  grid->cellHeight = 64;
  menu->m_menuGrid = grid;
  const host::Ref<MenuManager> m(menu);
  struct Entry {
    const char* name;
    int text;
    void (MenuManager::*action)();
    WindowIds window;
  };
  const Entry row[] = {{"Ranking", 0, &MenuManager::moveToGameCenter, WindowIds::game_center_window},
                       {"Shop", 129, &MenuManager::moveToShop, WindowIds::shop_window},
                       {"Settings", 19, &MenuManager::OpenOptionPopup, WindowIds::option_window},
                       {"Quit", 37, &MenuManager::OnClickQuipButton, WindowIds::game_quit_window}};
  for (const Entry& e : row) {
    host::UIButton* b = W::Button(e.name, menuRow, {}, "ui_button_grey", 144, 64, 3, "", e.text, [m, e] {
      if (m) (m.get()->*e.action)();
    });
    if (e.text == 0) menu->gamecenter_btn = b->gameObject();
    menu->m_windowButtons.emplace_back(b->gameObject(), e.window);
  }
  root->SetActive(true);
  return root;
}
