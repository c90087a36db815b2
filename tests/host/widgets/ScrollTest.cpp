#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "UiScene.h"
#include "host/view/Input.h"
#include "host/widgets/SpringPanel.h"
#include "host/widgets/UIDragScrollView.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIScrollView.h"
#include "host/widgets/UIWrapContent.h"

namespace {

using host::GameObject;
using host::Vector2;
using host::Vector3;

constexpr int kRecords = 300;
constexpr int kRows = 8;
constexpr float kPitch = 100;

// A list of 300 stages shown through 8 rows in a view 500 units tall whose top is at y 250.
class ScrollFixture : public ::testing::Test {
 protected:
  ScrollFixture() {
    auto* panel = ui.Panel("list", 2);
    panel->SetClipping(host::UIPanel::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0}, {600, 500});
    view = panel->gameObject()->AddComponent<host::UIScrollView>();
    // The sizing widget spans the whole list, so the bounds reach its last row.
    auto* size = ui.Widget("size", panel->gameObject(), {0, 250, 0}, 600, int(kPitch) * kRecords, 0);
    size->SetPivot(host::UIWidget::Pivot::Top);
    auto* content = ui.Make("content", panel->gameObject(), {0, 200, 0});
    wrap = content->AddComponent<host::UIWrapContent>();
    wrap->itemSize = kPitch;
    wrap->minIndex = 1 - kRecords;
    wrap->maxIndex = 0;
    for (int i = 0; i < kRows; ++i) {
      auto* row = ui.Widget("row" + std::to_string(i), content, {}, 600, int(kPitch), 1, true);
      row->gameObject()->AddComponent<host::UIDragScrollView>();
      ui.Widget<host::UILabel>("label", row->gameObject(), {}, 300, 60, 2);
    }
    wrap->onInitializeItem = [this](GameObject* row, int, int realIndex) {
      ++fills;
      rowsUsed.insert(row);
      row->transform().Find("label")->gameObject()->GetComponent<host::UILabel>()->SetText(
          "Stage " + std::to_string(1 - realIndex));
    };
    ui.driver.Step(2);
  }

  // Stage number on the row whose centre is nearest the view's top edge, from above.
  std::string TopRowText() const {
    std::string best;
    float bestY = -1e9f;
    for (host::Transform* row : wrap->transform().children()) {
      const float y = ui.rootObject->transform().InverseTransformPoint(row->position()).y;
      if (y <= 250 && y > bestY) {
        bestY = y;
        best = row->Find("label")->gameObject()->GetComponent<host::UILabel>()->text();
      }
    }
    return best;
  }

  float Scrolled() const { return view->transform().localPosition().y; }

  // Drags from the screen centre by `pixels` upwards, in steps of `step`, then lets go.
  void Drag(float pixels, float step) {
    ui.driver.Press(wrap->transform().GetChild(2)->gameObject());
    const Vector2 start =
        ui.Screen(ui.rootObject->transform().InverseTransformPoint(wrap->transform().GetChild(2)->position()));
    for (float moved = step; std::abs(moved) <= std::abs(pixels) + 0.01f; moved += step)
      ui.driver.MoveToAt({start.x, start.y + moved});
    ui.driver.Release();
  }

  brillora_test::UiScene ui;
  host::UIScrollView* view = nullptr;
  host::UIWrapContent* wrap = nullptr;
  int fills = 0;
  std::set<GameObject*> rowsUsed;
};

TEST_F(ScrollFixture, DraggingThroughThreeHundredRowsReusesTheEightRowObjects) {
  EXPECT_EQ(TopRowText(), "Stage 1");
  EXPECT_EQ(rowsUsed.size(), std::size_t(kRows));

  // A slow drag up by 1,000 units (one unit is one pixel on this screen) and a short glide.
  Drag(1000, 5);
  EXPECT_NEAR(Scrolled(), 1000, 6);
  ui.driver.Advance(1);
  EXPECT_NEAR(Scrolled(), 1000, 40);
  const int top = 1 + int(std::lround(Scrolled() / kPitch));
  EXPECT_EQ(TopRowText(), "Stage " + std::to_string(top));

  // Every row shows its own stage, the eight together a run without gaps.
  std::set<int> stages;
  for (host::Transform* row : wrap->transform().children()) {
    const int real = wrap->RealIndex(*row);
    EXPECT_EQ(row->Find("label")->gameObject()->GetComponent<host::UILabel>()->text(),
              "Stage " + std::to_string(1 - real));
    stages.insert(1 - real);
  }
  EXPECT_EQ(stages.size(), std::size_t(kRows));
  EXPECT_EQ(*stages.rbegin() - *stages.begin(), kRows - 1);

  // A fast fling carries on after the release and comes to rest further down the list.
  const float before = Scrolled();
  Drag(600, 60);
  const float released = Scrolled();
  ui.driver.Advance(2);
  EXPECT_GT(Scrolled(), released + 100);
  EXPECT_EQ(view->velocity().magnitude(), 0);
  EXPECT_GT(Scrolled(), before + 600);
  EXPECT_EQ(rowsUsed.size(), std::size_t(kRows));
  EXPECT_LT(fills, 400);  // rows are filled as they wrap, not every frame
}

TEST_F(ScrollFixture, PulledPastEitherEndItSpringsBack) {
  // Down from the top: the content follows at half speed and springs back to the start.
  Drag(-200, -10);
  EXPECT_LT(Scrolled(), -50);
  ui.driver.Advance(1);
  EXPECT_NEAR(Scrolled(), 0, 0.01f);
  EXPECT_EQ(TopRowText(), "Stage 1");

  // Past the last row: back until the last row sits at the bottom of the view.
  const float end = kPitch * kRecords - 500;
  view->MoveRelative({0, end + 300, 0});
  EXPECT_TRUE(view->RestrictWithinBounds(false));
  ui.driver.Advance(1);
  EXPECT_NEAR(Scrolled(), end, 0.01f);
  for (host::Transform* row : wrap->transform().children()) EXPECT_GE(wrap->RealIndex(*row), 1 - kRecords);

  view->ResetPosition();
  EXPECT_NEAR(Scrolled(), 0, 0.01f);
  EXPECT_EQ(TopRowText(), "Stage 1");
}

TEST_F(ScrollFixture, RowsOutsideTheViewTakeNoPress) {
  // The eighth row hangs below the 500-unit view: a press there reaches nothing.
  GameObject* hidden = wrap->transform().GetChild(kRows - 1)->gameObject();
  GameObject* shown = wrap->transform().GetChild(1)->gameObject();
  ui.driver.Press(hidden);
  EXPECT_EQ(host::Input::pressedObject(), nullptr);
  ui.driver.Release();
  ui.driver.Press(shown);
  EXPECT_EQ(host::Input::pressedObject(), shown);
  ui.driver.Release();
}

TEST_F(ScrollFixture, ASpringPanelMovesTheListToATargetAndSaysWhenItArrives) {
  bool arrived = false;
  auto* spring = host::SpringPanel::Begin(view->gameObject(), {0, 2500, 0}, 8);
  spring->onFinished = [&] { arrived = true; };
  ui.driver.Step(10);
  EXPECT_FALSE(arrived);
  EXPECT_GT(Scrolled(), 1000);
  ui.driver.Advance(2);
  EXPECT_TRUE(arrived);
  EXPECT_EQ(Scrolled(), 2500);
  EXPECT_EQ(TopRowText(), "Stage 26");
  // The clip stays where it is on screen: what moved is the content.
  EXPECT_EQ(view->panel()->clipOffset().y, -2500);
}

}  // namespace
