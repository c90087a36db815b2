#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "UiScene.h"
#include "host/view/Screen.h"
#include "host/widgets/UIAnchor.h"
#include "host/widgets/UIDrawList.h"
#include "host/widgets/UIGrid.h"
#include "host/widgets/UILabel.h"

namespace {

using host::UIWidget;
using host::Vector2;
using host::Vector3;

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 0.6f);
  EXPECT_NEAR(a.y, b.y, 0.6f);
}

// Pivots place the rectangle around the object's origin; anchors follow the screen as it changes.
TEST(WidgetLayout, PivotsAndAnchorsAtTwoScreenSizes) {
  struct Size {
    int w, h;
    float unitsWide;  // root units across the screen with the height fitted
  };
  for (const Size s : {Size{640, 1136, 640}, Size{768, 1024, 852}}) {
    SCOPED_TRACE(s.w);
    brillora_test::UiScene ui;
    ui.driver.SetScreenSize(s.w, s.h);
    ui.driver.Step();
    EXPECT_FLOAT_EQ(ui.root->activeHeight(), 1136);
    EXPECT_NEAR(ui.root->screenRect().width, s.unitsWide, 0.01f);

    auto* panel = ui.Panel("panel", 0);
    auto* topLeft = ui.Widget("tl", panel->gameObject(), {0, 0, 0}, 100, 50, 0);
    topLeft->SetPivot(UIWidget::Pivot::TopLeft);
    EXPECT_EQ(topLeft->localRect().x, 0);
    EXPECT_EQ(topLeft->localRect().y, -50);
    auto* bottomRight = ui.Widget("br", panel->gameObject(), {0, 0, 0}, 100, 50, 0);
    bottomRight->SetPivot(UIWidget::Pivot::BottomRight);
    EXPECT_EQ(bottomRight->localRect().x, -100);
    EXPECT_EQ(bottomRight->localRect().y, 0);

    // A bar along the top of the screen, inset 20 at the sides and 10 from the top, 60 tall.
    auto* bar = ui.Widget("bar", panel->gameObject(), {}, 10, 10, 0);
    bar->leftAnchor = {ui.rootObject, 0, 20};
    bar->rightAnchor = {ui.rootObject, 1, -20};
    bar->topAnchor = {ui.rootObject, 1, -10};
    bar->bottomAnchor = {ui.rootObject, 1, -70};
    // A badge centred at three quarters across, half way up.
    auto* badge = ui.Widget("badge", panel->gameObject(), {}, 10, 10, 0);
    badge->leftAnchor = {ui.rootObject, 0.75f, -30};
    badge->rightAnchor = {ui.rootObject, 0.75f, 30};
    badge->bottomAnchor = {ui.rootObject, 0.5f, -30};
    badge->topAnchor = {ui.rootObject, 0.5f, 30};
    ui.driver.Step();

    EXPECT_EQ(bar->width(), int(std::lround(s.unitsWide - 40)));
    EXPECT_EQ(bar->height(), 60);
    const auto c = bar->worldCorners();
    const float px = float(s.h) / 1136.f;  // pixels per unit
    ExpectNear(ui.Screen(ui.rootObject->transform().InverseTransformPoint(c[1])), {20 * px, float(s.h) - 10 * px});
    const Vector3 at = badge->transform().localPosition();
    EXPECT_NEAR(at.x, s.unitsWide * 0.25f, 0.6f);
    EXPECT_NEAR(at.y, 0, 0.01f);
    EXPECT_EQ(badge->width(), 60);
  }
}

TEST(WidgetLayout, RootFitsWidthOrBothAndAnchorsToTheSafeArea) {
  brillora_test::UiScene ui;
  ui.driver.SetScreenSize(1280, 1136);  // twice the design width
  ui.root->SetFitWidth(true);
  ui.root->SetFitHeight(false);
  EXPECT_FLOAT_EQ(ui.root->activeHeight(), 568);  // 640 across fills the width
  // The scale follows a screen that changes only across, on the next frame.
  ui.driver.Step();
  EXPECT_FLOAT_EQ(ui.rootObject->transform().localScale().x, 2.f / 568);
  ui.driver.SetScreenSize(640, 1136);
  ui.driver.Step();
  EXPECT_FLOAT_EQ(ui.rootObject->transform().localScale().x, 2.f / 1136);
  ui.driver.SetScreenSize(1280, 1136);
  ui.root->SetFitHeight(true);
  EXPECT_FLOAT_EQ(ui.root->activeHeight(), 1136);  // both fit: the height decides here
  EXPECT_FLOAT_EQ(ui.rootObject->transform().localScale().x, 2.f / 1136);
  ui.driver.SetScreenSize(640, 1600);
  EXPECT_FLOAT_EQ(ui.root->activeHeight(), 1600);  // and the width on a tall screen
  ui.driver.Step();
  EXPECT_FLOAT_EQ(ui.rootObject->transform().localScale().x, 2.f / 1600);
  ui.driver.SetScreenSize(640, 1400);
  ui.driver.Step();
  EXPECT_FLOAT_EQ(ui.rootObject->transform().localScale().x, 2.f / 1400);
  ui.root->SetFitWidth(false);
  EXPECT_FLOAT_EQ(ui.rootObject->transform().localScale().x, 2.f / 1136);

  ui.driver.SetScreenSize(640, 1136);
  ui.driver.SetSafeArea({0, 34, 640, 1058});  // a notch of 44 px, a bar of 34 px
  ui.root->SetFitWidth(false);
  ui.root->SetUseSafeArea(true);
  auto* header = ui.Widget("header", nullptr, {}, 10, 10, 0);
  header->SetAnchor(ui.rootObject);
  ui.driver.Step();
  EXPECT_EQ(header->height(), 1058);
  EXPECT_NEAR(header->localRect().y + header->transform().localPosition().y, -568 + 34, 0.01f);

  // The anchor component takes a side of the same area, moved by a share of it and by units.
  auto* holder = ui.Make("bottom", nullptr);
  auto* anchor = holder->AddComponent<host::UIAnchor>();
  anchor->side = host::UIAnchor::Side::Bottom;
  anchor->relativeOffset = {0, 0.1f};
  anchor->pixelOffset = {10, 0};
  ui.driver.Step();
  const Vector3 p = holder->transform().localPosition();
  EXPECT_NEAR(p.x, 10, 0.01f);
  EXPECT_NEAR(p.y, -568 + 34 + 105.8f, 0.01f);
}

TEST(WidgetLayout, GridLaysOutRowsAndCentresOnItsPivot) {
  brillora_test::UiScene ui;
  auto* gridObject = ui.Make("grid", nullptr);
  auto* grid = gridObject->AddComponent<host::UIGrid>();
  grid->cellWidth = 100;
  grid->cellHeight = 80;
  grid->maxPerLine = 2;
  std::vector<host::GameObject*> cells;
  for (const char* name : {"c", "a", "hidden", "b"}) cells.push_back(ui.Make(name, gridObject));
  cells[2]->SetActive(false);
  grid->Reposition();
  EXPECT_EQ(cells[0]->transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(cells[1]->transform().localPosition(), Vector3(100, 0, 0));
  EXPECT_EQ(cells[3]->transform().localPosition(), Vector3(0, -80, 0));

  grid->sorting = host::UIGrid::Sorting::Alphabetic;
  grid->pivot = UIWidget::Pivot::Center;
  grid->Reposition();
  // a, b on the first row, c below; the block of 2 × 2 cells centred on the origin.
  EXPECT_EQ(cells[1]->transform().localPosition(), Vector3(-50, 40, 0));
  EXPECT_EQ(cells[3]->transform().localPosition(), Vector3(50, 40, 0));
  EXPECT_EQ(cells[0]->transform().localPosition(), Vector3(-50, -40, 0));
}

// An unanchored widget or a laid-out label leaves the late pass; whatever gives it work again
// brings it back, and the layout lands in the very frame of the change, as if it had never left.
TEST(WidgetLayout, AWidgetAtRestLaysOutInTheFrameItsInputChanges) {
  struct Setter : host::Component {
    void Update() override {
      if (change) std::exchange(change, nullptr)();
    }
    std::function<void()> change;
  };
  brillora_test::UiScene ui;
  ui.driver.SetScreenSize(640, 1136);
  auto* setter = ui.Make("setter", nullptr)->AddComponent<Setter>();
  auto* sprite = ui.Widget("sprite", nullptr, {}, 10, 10, 0);
  auto* label = ui.Widget<host::UILabel>("label", nullptr, {}, 10, 10, 0);
  label->SetOverflow(host::UILabel::Overflow::ResizeFreely);
  label->SetText("Tap");
  ui.driver.Step(3);
  ASSERT_FALSE(sprite->lateUpdating());
  ASSERT_FALSE(label->lateUpdating());
  const int tapWidth = label->width();

  const struct {
    const char* name;
    std::function<void()> change;
    bool inUpdate;  // made by a component's Update in the frame, else between frames
    std::function<bool()> laidOut;
  } cases[] = {
      {"anchor assigned", [&] { sprite->leftAnchor = {ui.rootObject, 0, 20}; }, false,
       [&] { return sprite->width() != 10; }},
      {"anchor assigned in Update", [&] { sprite->rightAnchor = {ui.rootObject, 0, 300}; }, true,
       [&] { return sprite->width() == 280; }},
      {"anchor assigned while disabled, then enabled",
       [&] {
         sprite->ResetAnchors();
         sprite->SetEnabled(false);
         sprite->topAnchor = {ui.rootObject, 1, 0};
         sprite->bottomAnchor = {ui.rootObject, 0, 0};
         sprite->SetEnabled(true);
       },
       false, [&] { return sprite->height() == 1136; }},
      {"label's size set", [&] { label->SetFontSize(40); }, false, [&] { return label->width() == 2 * tapWidth; }},
      {"label's size set in Update", [&] { label->SetFontSize(60); }, true,
       [&] { return label->fontSize() == 60 && label->width() > 2 * tapWidth + 10; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.driver.Step(2);  // at rest again
    if (c.inUpdate)
      setter->change = c.change;
    else
      c.change();
    ui.driver.Step();
    EXPECT_TRUE(c.laidOut());
  }
  // A widget whose anchors are all gone rests again.
  sprite->ResetAnchors();
  ui.driver.Step();
  EXPECT_FALSE(sprite->lateUpdating());
}

}  // namespace
