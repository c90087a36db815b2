#include "ui/hud/ThreeMatchBuilder.h"

#include <string>

#include "effects/scenes/CashScene.h"
#include "frame/DelayPooling.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/core/Transform.h"
#include "host/view/Camera.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UISprite.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/hud/GoalItem.h"
#include "ui/hud/RewardBox.h"
#include "ui/screens/HightController.h"
#include "ui/screens/WidgetMaker.h"

namespace {

using W = WidgetMaker;

constexpr host::Color kBar{0.36f, 0.32f, 0.68f, 1.f};
constexpr host::Color kWell{0.2f, 0.18f, 0.42f, 1};

host::UISprite* Frame(const char* name, host::GameObject* parent, host::Vector3 at, int w, int h, host::Color tint,
                      int depth) {
  host::UISprite* s = W::Sprite(name, parent, at, "ui_window", w, h, depth);
  s->SetType(host::UISprite::Type::Sliced);
  s->SetColor(tint);
  return s;
}

// A dim strip of the booster dimmer: it takes the presses that land on it.
void Dim(host::GameObject* block, host::Vector3 at, int w, int h) {
  host::UISprite* s = W::Sprite("Dim", block, at, "ui_white", w, h, 1000);
  s->SetColor({0.05f, 0.04f, 0.12f, 0.6f});
  s->gameObject()->AddComponent<host::UIBoxCollider>();
  s->SetAutoResizeBoxCollider(true);
}

// The pooled pictures of the display: the flying goal piece and the few-moves warning.
void RegisterTemplates(UI_ThreeMatch* display) {
  display->PF_GetMissionItem = host::Templates::Register("PF_GetMissionItem", [](host::GameObject& root) {
    root.SetLayer(host::Camera::kUiLayer);
    host::UISprite* s = root.AddComponent<host::UISprite>();
    s->SetDimensions(60, 60);
    s->SetDepth(1010);
  });
  display->PF_MoveWarning = host::Templates::Register("PF_MoveWarning", [](host::GameObject& root) {
    root.SetLayer(host::Camera::kUiLayer);
    root.AddComponent<DelayPooling>()->DelayTime = 1.4f;
    host::UISprite* ribbon = W::Sprite("Ribbon", &root, {}, "ui_ribbon", 360, 120, 1001);
    ribbon->SetType(host::UISprite::Type::Sliced);
    ribbon->SetColor({1, 0.45f, 0.45f, 1});
    // Five moves left, told by the number alone so that it reads in every language.
    host::UILabel* count = W::Label("Count", &root, {0, 4, 0}, "5", 120, 90, 76, 1002);
    count->SetColor({1, 0.93f, 0.5f, 1});
  });
  display->PF_Cash_Hammer = CashScene::RegisterTemplate(CashScene::Kind::Hammer);
  display->PF_Cash_Bomb = CashScene::RegisterTemplate(CashScene::Kind::Bomb);
  display->PF_Cash_Thunder = CashScene::RegisterTemplate(CashScene::Kind::Thunder);
}

}  // namespace

host::GameObject* ThreeMatchBuilder::Build(host::GameObject* uiRoot) {
  host::GameObject* root = W::Object("InGame", uiRoot);
  root->SetActive(false);
  root->AddComponent<host::UIPanel>()->SetDepth(1);
  UI_ThreeMatch* display = root->AddComponent<UI_ThreeMatch>();
  RegisterTemplates(display);
  auto press = [display](host::GameObject* go) {
    go->GetComponent<host::UIButton>()->AddOnClick([display](host::GameObject* b) { display->ButtonClick(b); });
  };

  // Top bar, kept clear of a notch: moves on the left, goals in the middle, score on the right.
  host::GameObject* top = W::Object("Top", root);
  top->AddComponent<TopHightController>();
  Frame("Bar", top, {0, 488, 0}, 628, 156, kBar, 1);
  Frame("MovesWell", top, {-245, 488, 0}, 120, 120, kWell, 2);
  display->m_moveLabel = W::Label("Moves", top, {-245, 488, 0}, "", 104, 64, 56, 4);
  display->m_stage = W::Label("Stage", top, {0, 549, 0}, "", 240, 26, 22, 4);
  for (int i = 0; i < 4; ++i) {
    host::GameObject* slot = W::Object("Goal" + std::to_string(i + 1), top, {0, 500, 0});
    GoalItem* item = slot->AddComponent<GoalItem>();
    item->m_Sprite = W::Sprite("Icon", slot, {}, "", 60, 60, 3);
    item->m_Label = W::Label("Count", slot, {0, -46, 0}, "", 80, 30, 26, 4);
    item->m_Check = W::Sprite("Check", slot, {18, -30, 0}, "ui_check", 34, 34, 5)->gameObject();
    slot->SetActive(false);
    display->m_listGoalItem.push_back(item);
  }
  Frame("ScoreWell", top, {245, 488, 0}, 140, 120, kWell, 2);
  display->m_scoreLabel = W::Label("Score", top, {245, 518, 0}, "0", 128, 44, 34, 4);
  host::UISprite* gauge = W::Sprite("Gauge", top, {245, 466, 0}, "ui_bar_bg", 124, 20, 3);
  gauge->SetType(host::UISprite::Type::Sliced);
  host::UISprite* fill = W::Sprite("Fill", gauge->gameObject(), {}, "ui_bar_fill", 124, 20, 4);
  fill->SetType(host::UISprite::Type::Filled);
  fill->SetFillDirection(host::UISprite::FillDirection::Horizontal);
  fill->SetFillAmount(0);
  display->m_scoreGauge = fill;
  host::Ref<host::GameObject>* stars[] = {&display->m_star1, &display->m_star2, &display->m_star3};
  for (int i = 0; i < 3; ++i) {
    // Stars 1 and 2 are placed along the gauge at each stage start; star 3 ends it.
    host::GameObject* holder =
        W::Object("Star" + std::to_string(i + 1), gauge->gameObject(), {static_cast<float>(-20 + 40 * i), -13.7f, 0});
    if (i == 2) holder->transform().SetLocalPosition({60, -13.7f, 0});
    *stars[i] = W::Sprite("Star", holder, {}, "ui_star", 30, 30, 6)->gameObject();
    (*stars[i])->SetActive(false);
  }
  display->m_topPoint = W::Object("TopPoint", top, {0, 408, 0});

  // Bottom bar: the boosters and pause.
  host::GameObject* bottom = W::Object("Bottom", root);
  Frame("Bar", bottom, {0, -500, 0}, 628, 132, kBar, 1);
  const char* icons[] = {"ui_hammer", "ui_bomb", "ui_thunder"};
  for (int k = 0; k < 3; ++k) {
    host::GameObject* b = W::Button("C_Item" + std::to_string(k + 1), bottom, {-200.f + 120.f * k, -500, 0},
                                    "ui_button_orange", 104, 104, 2, "", -1, nullptr)
                              ->gameObject();
    press(b);
    display->m_cashItemButtons[static_cast<std::size_t>(k)] = b;
    W::Sprite("Icon", b, {}, icons[k], 72, 72, 3);
    host::UILabel* count = W::Label("Count", b, {34, -36, 0}, "", 46, 34, 28, 5);
    count->gameObject()->SetActive(false);
    display->m_cashItemLabels[static_cast<std::size_t>(k)] = count;
    host::GameObject* plus = W::Sprite("Plus", b, {36, -36, 0}, "ui_plus", 40, 40, 5)->gameObject();
    plus->SetActive(false);
    display->m_cashItemPlus[static_cast<std::size_t>(k)] = plus;
    // The lock takes the press: a locked booster cannot be picked.
    host::UISprite* cover = W::Sprite("ItemCover", b, {}, "ui_button_grey", 104, 104, 6);
    cover->gameObject()->AddComponent<host::UIBoxCollider>();
    cover->SetAutoResizeBoxCollider(true);
    W::Sprite("Lock", cover->gameObject(), {}, "ui_lock", 56, 56, 7);
    display->m_cashItemCovers.push_back(cover->gameObject());
  }
  // The rewarded piece, between the boosters and pause while an ad is ready.
  display->m_adBtn = W::Button("AdButton", bottom, {138, -500, 0}, "ui_rewarditem", 76, 76, 2, "", -1, [display] {
                       display->AdClick();
                     })->gameObject();
  display->m_adBtn->SetActive(false);
  host::GameObject* pause =
      W::Button("Pause", bottom, {230, -500, 0}, "ui_pause", 96, 96, 2, "", -1, nullptr)->gameObject();
  press(pause);
  display->m_bottomPoint = W::Object("BottomPoint", bottom, {0, -430, 0});

  // The dimmer over both bars while a booster waits for its cell or the ZerevOzu for its target;
  // the board between stays open to the tap.
  host::GameObject* block = W::Object("Block", root);
  Dim(block, {0, 488, 0}, 640, 160);
  Dim(block, {0, -500, 0}, 640, 136);
  block->SetActive(false);
  display->m_Block = block;
  display->m_zerevOzuText = W::Label("ZerevOzuText", root, {0, 488, 0}, "", 560, 60, 30, 1002, 609)->gameObject();
  display->m_zerevOzuText->SetActive(false);

  // The moves-added pop, over the middle of the board.
  host::GameObject* pop = W::Object("MoveCountAni", root, {0, 40, 0});
  display->m_moveCountLable = W::Label("Count", pop, {}, "", 140, 80, 64, 1003);
  display->m_moveCountLable->SetColor({1, 0.85f, 0.3f, 1});
  pop->SetActive(false);
  display->m_moveCountAni = pop;

  // The bonus-time banner over the board, on a ribbon (the shuffle banner is a pooled template).
  host::GameObject* banner = W::Object("BonusTime", root, {0, 120, 0});
  W::Sprite("Ribbon", banner, {}, "ui_ribbon", 520, 120, 1001)->SetType(host::UISprite::Type::Sliced);
  W::Label("Text", banner, {0, 4, 0}, "", 440, 76, 50, 1002, 607);
  banner->SetActive(false);
  display->PF_BonusTime = banner;
  // Tap to skip: the whole board area takes the tap in bonus time; the prompt below it.
  host::GameObject* skip = W::Object("TapToSkip", root);
  host::UIButton* area = W::Button("Area", skip, {0, -60, 0}, "ui_white", 640, 700, 999, "", -1,
                                   [display] { display->SkipToStap(); });
  area->GetComponent<host::UISprite>()->SetColor({0, 0, 0, 0.01f});
  W::Label("Text", skip, {0, -380, 0}, "", 400, 56, 36, 1000, 608);
  skip->SetActive(false);
  display->PF_TapToSkip = skip;
  RewardBox::Build(root);

  root->SetActive(true);
  return root;
}
