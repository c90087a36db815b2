// The layout fitters and the title's wide-screen rule over screens and safe areas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/flow/MatchManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/widgets/UIAnchor.h"
#include "host/widgets/UIPanel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UIWidget.h"
#include "ui/screens/BgHeightController.h"
#include "ui/screens/FitController.h"
#include "ui/screens/HightController.h"
#include "ui/screens/ScreenBuilder.h"
#include "ui/screens/UIBlock.h"
#include "ui/screens/UI_Main.h"

namespace {

host::GameObject* UiRoot() {
  auto* cam = host::GameObject::Create("UICamera");
  cam->SetLayer(host::Camera::kUiLayer);
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<host::Camera>(host::Camera::Role::UI);
  host::GameObject* root = host::GameObject::Create("UI Root");
  root->SetLayer(host::Camera::kUiLayer);
  root->AddComponent<host::UIRoot>();
  root->AddComponent<host::UIPanel>();
  return root;
}

// A widget anchored at the bottom with an offset of −300, held by a HightController made on it.
struct Anchored {
  explicit Anchored(host::GameObject* root) {
    host::GameObject* go = host::GameObject::Create("Target", &root->transform());
    widget = go->AddComponent<host::UIWidget>();
    widget->bottomAnchor = {root, 0, -300};
    widget->topAnchor = {root, 1, 0};
    host::GameObject* holder = host::GameObject::Create("Holder", &root->transform());
    holder->SetActive(false);
    controller = holder->AddComponent<HightController>();
    controller->m_target = widget;
    holder->SetActive(true);
  }
  host::UIWidget* widget;
  HightController* controller;
};

TEST(LayoutFittingTest, TheTopInsetMovesTheSafeAreaFittersAndOnlyThem) {
  const struct {
    int w, h;
    host::Rect safe;  // empty: the whole screen
    int inset;        // pixels
    float bottom;     // the HightController target's bottom offset
  } cases[] = {
      {1080, 1920, {}, 0, -300},
      {1080, 2340, {0, 0, 1080, 2250}, 90, -344},
      // Halves round to even: S 2250.5 → 2250, Y 44.5 → 44.
      {1080, 2340, {0, 44.5f, 1080, 2250.5f}, 46, -322},
      // A bottom inset only: shorter than the screen, with nothing at the top.
      {1080, 2340, {0, 90, 1080, 2250}, 0, -300},
      {540, 960, {0, 0, 540, 960}, 0, -300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " safe h " + std::to_string(c.safe.height));
    host::testing::Driver driver;
    driver.SetScreenSize(c.w, c.h);
    if (c.safe.height > 0) driver.SetSafeArea(c.safe);
    host::GameObject* root = UiRoot();
    EXPECT_EQ(HightController::InsetPixels(), c.inset);
    const float units = 1136.f / static_cast<float>(c.h) * static_cast<float>(c.inset);
    EXPECT_NEAR(HightController::InsetUnits(), units, 1e-3f);

    Anchored a(root);
    EXPECT_FLOAT_EQ(a.widget->bottomAnchor.absolute, c.bottom);
    // Shown again, it starts from the offset it kept, not from the one it set.
    a.controller->gameObject()->SetActive(false);
    a.controller->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(a.widget->bottomAnchor.absolute, c.bottom);

    host::GameObject* top = host::GameObject::Create("Top", &root->transform());
    top->transform().SetLocalPosition({5, 5, 0});
    top->AddComponent<TopHightController>();
    EXPECT_NEAR(top->transform().localPosition().y, -units, 1e-3f);
    EXPECT_FLOAT_EQ(top->transform().localPosition().x, 0);
    EXPECT_TRUE(driver.HasLog("X_DEV - HightController safeArea: "));
  }
}

// Taller than 1.8 × the width, compared in whole pixels: 1.8 itself is not taller.
TEST(LayoutFittingTest, TallScreensMoveTheBackgroundAndTheTopBanner) {
  const struct {
    int w, h;
    bool tall;
  } cases[] = {{1080, 1920, false}, {1000, 1800, false}, {1000, 1801, true}, {1080, 2160, true}, {1536, 2048, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    host::testing::Driver driver;
    driver.SetScreenSize(c.w, c.h);
    host::GameObject* root = UiRoot();
    host::GameObject* bg = host::GameObject::Create("Bg", &root->transform());
    bg->transform().SetLocalPosition({0, 10, 0});
    host::UIWidget* sprite = host::GameObject::Create("Sprite", &root->transform())->AddComponent<host::UIWidget>();
    sprite->topAnchor = {root, 1, 25};
    sprite->bottomAnchor = {root, 0, 25};
    BgHeightController* fit = host::GameObject::Create("Fit", &root->transform())->AddComponent<BgHeightController>();
    fit->_sprite = sprite;
    fit->m_background = bg;
    host::GameObject* banner = host::GameObject::Create("Banner", &root->transform());
    banner->transform().SetLocalPosition({0, 7, 0});
    banner->AddComponent<AdsHightController>();
    driver.Step();
    EXPECT_FLOAT_EQ(sprite->topAnchor.absolute, 0);
    EXPECT_FLOAT_EQ(sprite->bottomAnchor.absolute, c.tall ? -380 : -300);
    EXPECT_FLOAT_EQ(bg->transform().localPosition().y, c.tall ? -70 : 10);
    EXPECT_FLOAT_EQ(banner->transform().localPosition().y, c.tall ? -50 : 7);
  }
}

TEST(LayoutFittingTest, TheRootFitsTheHeightOnTheListedShapesAndOnWideScreens) {
  const std::vector<host::Vector2> ratios = {{3, 4}, {2, 3}};
  const struct {
    int w, h;
    bool height;
  } cases[] = {{768, 1024, true},
               {1536, 2048, true},
               {640, 960, true},
               {1080, 1920, false},
               {1080, 1921, false},
               {540, 960, false},
               {640, 1136, false},
               // Wider than the design: fitting the width would cut the top and bottom off.
               {1024, 768, true},
               {900, 700, true},
               {641, 1136, true}};
  for (const auto& c : cases) EXPECT_EQ(FitController::FitsHeight(c.w, c.h, ratios), c.height) << c.w << "x" << c.h;
  EXPECT_FALSE(FitController::FitsHeight(1080, 2160, {}));

  // On the live root, a resize refits after the resize hook.
  host::testing::Driver driver;
  driver.SetScreenSize(1080, 1920);
  host::GameObject* root = UiRoot();
  root->SetActive(false);
  FitController* fit = root->AddComponent<FitController>();
  fit->m_ListPPI_Ratio = ratios;
  int resized = 0;
  FitController::OnResize = [&resized] { ++resized; };
  root->SetActive(true);
  host::UIRoot* ui = root->GetComponent<host::UIRoot>();
  EXPECT_TRUE(ui->fitWidth());
  EXPECT_FALSE(ui->fitHeight());
  driver.SetScreenSize(768, 1024);
  driver.Step();
  EXPECT_EQ(resized, 1);
  EXPECT_FALSE(ui->fitWidth());
  EXPECT_TRUE(ui->fitHeight());
  driver.Step(3);
  EXPECT_EQ(resized, 1) << "only a change of size refits";
  FitController::OnResize = {};
}

// Height ÷ width below 1.5 shrinks the title's bottom group to 0.8 and lifts it a tenth.
TEST(LayoutFittingTest, TheTitleShrinksItsBottomGroupBelowOnePointFive) {
  const struct {
    int w, h;
    bool wide;
  } cases[] = {{1000, 1500, false}, {1000, 1490, true}, {1080, 1920, false},
               {1280, 1024, true},  {640, 959, true},   {640, 960, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(UI_Main::IsWide(c.w, c.h), c.wide);
    host::testing::Driver driver;
    driver.SetScreenSize(c.w, c.h);
    ScreenBuilder::BuildTitle(UiRoot());
    UI_Main* title = UI_Main::Instance();
    ASSERT_NE(title, nullptr);
    host::UIAnchor* anchor = title->Bottom_Anchor.get();
    EXPECT_FLOAT_EQ(anchor->transform().localScale().x, c.wide ? 0.8f : 1.f);
    EXPECT_FLOAT_EQ(anchor->relativeOffset.y, c.wide ? 0.1f : 0.f);
    EXPECT_TRUE(driver.HasLog("화면 비율 : "));
  }
}

}  // namespace

namespace {

// The two dimmers frame the board: the top one's lower edge on the board's top edge, the bottom
// one's upper edge on its bottom edge, skipping the stage's empty rows, on the screen.
TEST(LayoutFittingTest, TheBoardFrameMeetsTheBoardsEdgesOnScreen) {
  const struct { int topEmpty, bottomEmpty; } cases[] = {{0, 0}, {1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.topEmpty) + "/" + std::to_string(c.bottomEmpty));
    host::testing::Driver driver;
    driver.SetScreenSize(540, 960);
    auto* fieldCam = host::GameObject::Create("PlayCamera");
    fieldCam->transform().SetPosition({0, 0, -10});
    host::Camera* field = fieldCam->AddComponent<host::Camera>(host::Camera::Role::PlayField);
    host::GameObject* root = UiRoot();
    MatchManager* match = host::GameObject::Create("Match")->AddComponent<MatchManager>();
    match->m_gameField = host::GameObject::Create("GameField");
    match->m_gameField->transform().SetPosition({0, 2.5f, 0});
    match->TopEmptyCnt = c.topEmpty;
    match->BottomEmptyCnt = c.bottomEmpty;
    auto sprite = [root](const char* name) {
      host::UIWidget* w = host::GameObject::Create(name, &root->transform())->AddComponent<host::UIWidget>();
      w->gameObject()->SetLayer(host::Camera::kUiLayer);
      w->SetDimensions(640, 200);
      return w;
    };
    host::UIWidget* top = sprite("Top");
    host::UIWidget* bottom = sprite("Bottom");
    host::GameObject* holder = host::GameObject::Create("Block", &root->transform());
    holder->SetActive(false);
    UIBlock* block = holder->AddComponent<UIBlock>();
    block->Top_spr = top;
    block->Bottom_spr = bottom;
    holder->SetActive(true);

    const float f = 2.5f;
    const float boardTop = field->WorldToScreenPoint({0, f + 0.36f - 0.72f * c.topEmpty, 0}).y;
    const float boardBottom = field->WorldToScreenPoint({0, f + 0.36f - 9 * 0.72f + 0.72f * c.bottomEmpty, 0}).y;
    const host::Camera* ui = host::Camera::ui();
    EXPECT_NEAR(ui->WorldToScreenPoint(top->worldCorners()[0]).y, boardTop, 0.5f);
    EXPECT_NEAR(ui->WorldToScreenPoint(bottom->worldCorners()[1]).y, boardBottom, 0.5f);
    EXPECT_LT(boardBottom, boardTop);
  }
}

}  // namespace
