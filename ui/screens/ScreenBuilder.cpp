#include "ui/screens/ScreenBuilder.h"

#include <string>

#include "host/core/GameObject.h"
#include "host/widgets/UIAnchor.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UISprite.h"
#include "ui/screens/Splash.h"
#include "ui/screens/UI_Main.h"
#include "ui/screens/WidgetMaker.h"

namespace {

using W = WidgetMaker;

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
