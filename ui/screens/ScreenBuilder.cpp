#include "ui/screens/ScreenBuilder.h"

#include <string>

#include "host/core/GameObject.h"
#include "host/widgets/UIAnchor.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UISprite.h"
#include "ui/screens/Agreement.h"
#include "ui/screens/Loading.h"
#include "ui/screens/Splash.h"
#include "ui/screens/UI_Main.h"
#include "ui/screens/WidgetMaker.h"

namespace {

using W = WidgetMaker;

constexpr host::Color kFrameText{0.36f, 0.25f, 0.18f, 1};

// The game's name over a row of the six pieces.
host::GameObject* Logo(host::GameObject* parent, float y) {
  host::GameObject* logo = W::Object("Logo", parent, {0, y, 0});
  W::Label("Name", logo, {0, 70, 0}, "Brillora", 600, 150, 120, 3);
  for (int c = 1; c <= 6; ++c)
    W::Sprite("Piece" + std::to_string(c), logo, {-225.f + 90.f * static_cast<float>(c - 1), -60, 0},
              "item_0" + std::to_string(c), 80, 80, 2);
  return logo;
}

}  // namespace

host::GameObject* ScreenBuilder::BuildTitle(host::GameObject* uiRoot) {
  host::GameObject* root = W::Object("Title", uiRoot);
  root->SetActive(false);
  root->AddComponent<host::UIPanel>()->SetDepth(1);
  UI_Main* title = root->AddComponent<UI_Main>();
  Logo(root, 180);
  // The bottom group: the progress bar and its text.
  host::GameObject* bottom = W::Object("Bottom", root);
  host::UIAnchor* anchor = bottom->AddComponent<host::UIAnchor>();
  anchor->side = host::UIAnchor::Side::Bottom;
  anchor->pixelOffset = {0, 160};
  title->Bottom_Anchor = anchor;
  host::UISprite* bg = W::Sprite("BarBg", bottom, {0, 0, 0}, "ui_bar_bg", 460, 44, 2);
  title->Progress_barbg = bg;
  host::UISprite* bar = W::Sprite("Bar", bottom, {0, 0, 0}, "ui_bar_fill", 448, 32, 3);
  bar->SetType(host::UISprite::Type::Filled);
  bar->SetFillAmount(0);
  title->Progress_bar = bar;
  title->Porcess_txt = W::Label("ProgressText", bottom, {0, 60, 0}, "...", 400, 50, 34, 3);
  bg->gameObject()->SetActive(false);
  bar->gameObject()->SetActive(false);
  title->Porcess_txt->gameObject()->SetActive(false);
  root->SetActive(true);
  return root;
}

host::GameObject* ScreenBuilder::BuildAgreement(host::GameObject* uiRoot) {
  host::GameObject* root = W::Object("Agreement", uiRoot);
  root->SetActive(false);
  root->AddComponent<host::UIPanel>()->SetDepth(40);
  // A dimmer that takes every press behind the panel.
  host::UIWidget* dim = W::Object("Dimmer", root)->AddComponent<host::UIWidget>();
  dim->gameObject()->AddComponent<host::UIBoxCollider>();
  dim->SetAutoResizeBoxCollider(true);
  dim->SetDimensions(2000, 2000);
  dim->SetDrawsFill(true);
  dim->SetColor({0, 0, 0, 0.6f});
  Agreement* agreement = root->AddComponent<Agreement>();
  host::UISprite* frame = W::Sprite("Frame", root, {0, 0, 0}, "ui_window", 580, 620, 1);
  frame->SetType(host::UISprite::Type::Sliced);
  // Dark text on the cream frame, as the windows have it.
  auto onFrame = [](host::UILabel* l) {
    l->SetOutline(false);
    l->SetColor(kFrameText);
    return l;
  };
  onFrame(W::Label("Title", root, {0, 240, 0}, "", 520, 70, 44, 3, 613));
  const host::Ref<Agreement> self(agreement);
  struct Box {
    const char* name;
    int text;
    float y;
    void (Agreement::*click)();
    host::Ref<host::GameObject> Agreement::*check;
  };
  const Box boxes[] = {{"Privacy", 614, 90, &Agreement::OnClickAgreePrivacy, &Agreement::PrivacyCheck},
                       {"Service", 615, -30, &Agreement::OnClickAgreeService, &Agreement::ServiceCheck}};
  for (const Box& b : boxes) {
    host::UIButton* box = W::Button(b.name, root, {-210, b.y, 0}, "ui_button_grey", 72, 72, 3, "", -1, [self, b] {
      if (self) (self.get()->*b.click)();
    });
    agreement->*b.check = W::Sprite("Check", box->gameObject(), {0, 0, 0}, "ui_star", 56, 56, 4)->gameObject();
    host::UILabel* text = onFrame(W::Label("Text", root, {50, b.y, 0}, "", 400, 90, 30, 3, b.text));
    text->SetAlignment(host::UILabel::Alignment::Left);
  }
  host::UIButton* go = W::Button("Continue", root, {0, -200, 0}, "ui_button_green", 300, 90, 3, "", 616, [self] {
    if (self) self->OnClickContinue();
  });
  // The cover takes the press until both boxes are ticked.
  host::UISprite* cover = W::Sprite("Cover", go->gameObject(), {0, 0, 0}, "ui_button_grey", 300, 90, 6);
  cover->gameObject()->AddComponent<host::UIBoxCollider>();
  cover->SetAutoResizeBoxCollider(true);
  agreement->ButtonCover = cover->gameObject();
  // "Start" reads over the cover too.
  if (host::UILabel* label = go->gameObject()->GetComponentInChildren<host::UILabel>(true)) label->SetDepth(8);
  return root;
}

host::GameObject* ScreenBuilder::BuildLoading(host::GameObject* uiRoot) {
  host::GameObject* root = W::Object("Loading", uiRoot);
  root->AddComponent<host::UIPanel>()->SetDepth(90);
  Loading* loading = root->AddComponent<Loading>();
  host::GameObject* overlay = W::Object("Overlay", root);
  host::UIWidget* dim = overlay->AddComponent<host::UIWidget>();
  overlay->AddComponent<host::UIBoxCollider>();
  dim->SetAutoResizeBoxCollider(true);
  dim->SetDimensions(2000, 2000);
  dim->SetDrawsFill(true);
  dim->SetColor({0, 0, 0, 0.5f});
  loading->root = overlay;
  loading->loading1 = W::Sprite("Spinner", overlay, {0, 0, 0}, "fx_ring", 140, 140, 2)->gameObject();
  return root;
}

host::GameObject* ScreenBuilder::BuildSplash(host::GameObject* uiRoot) {
  host::GameObject* root = W::Object("Splash", uiRoot);
  root->AddComponent<host::UIPanel>()->SetDepth(1);
  Splash* splash = root->AddComponent<Splash>();
  host::GameObject* company = Logo(root, 40);
  host::GameObject* platform = W::Label("Platform", root, {0, -300, 0}, "", 400, 60, 30, 2)->gameObject();
  splash->companylogo = company;
  splash->googlelogo = platform;
  return root;
}
