#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiScene.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UICutout.h"
#include "host/widgets/UIDrawList.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/Widgets.h"

namespace {

using host::DrawItem;
using host::GameObject;
using host::UIButton;
using host::UISprite;
using host::Vector3;

// Reduces draw items to object names, back to front, so that a whole drawing order fits in one
// comparison.
std::vector<std::string> Names(const std::vector<DrawItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.widget->gameObject()->name());
  return out;
}

// A button that records who was clicked.
struct Clicks {
  std::vector<std::string> names;
  UIButton* Add(UIButton* b) {
    // The callback holds this recorder's address, so the recorder must not move or go away while
    // its buttons can still be clicked.
    b->AddOnClick([this](GameObject* clicked) { names.push_back(clicked->name()); });
    return b;
  }
};

UIButton* MakeButton(brillora_test::UiScene& ui, std::string name, GameObject* parent, Vector3 at, int depth,
                     Clicks& clicks) {
  auto* s = ui.Widget<UISprite>(std::move(name), parent, at, 200, 100, depth, true);
  // A sprite without a name draws nothing, so each button is given one.
  s->SetSpriteName("button_green");
  return clicks.Add(s->gameObject()->AddComponent<UIButton>());
}

TEST(WidgetDrawing, PanelsThenWidgetsInDepthOrderClippedToTheirPanel) {
  brillora_test::UiScene ui;
  auto* back = ui.Panel("back", 1);
  auto* front = ui.Panel("front", 5);
  // Depth -3 in the front panel still draws after depth 100 in the back one, because the panel's
  // depth is compared first.
  ui.Widget<UISprite>("front_low", front->gameObject(), {}, 50, 50, -3)->SetSpriteName("a");
  ui.Widget<UISprite>("back_high", back->gameObject(), {}, 50, 50, 100)->SetSpriteName("a");
  ui.Widget<UISprite>("back_low", back->gameObject(), {}, 50, 50, 2)->SetSpriteName("a");
  auto* label = ui.Widget<host::UILabel>("front_label", front->gameObject(), {}, 200, 40, 4);
  label->SetText("Hello");
  ui.Widget("container", front->gameObject(), {}, 50, 50, 9);          // a plain widget draws nothing
  ui.Widget<UISprite>("unnamed", front->gameObject(), {}, 50, 50, 9);  // nor a sprite without a name

  // A clipping list: one row inside, one half out, one wholly out.
  auto* list = ui.Panel("list", 3);
  list->SetClipping(host::UIPanel::Clipping::Clip);
  list->SetBaseClipRegion({0, 0}, {200, 200});
  ui.Widget<UISprite>("row_in", list->gameObject(), {0, 0, 0}, 100, 50, 0)->SetSpriteName("row");
  // Spans 75 to 125 in height against a region that ends at 100, so it is kept and marked as
  // clipped. The next row starts at 275 and is left out entirely.
  ui.Widget<UISprite>("row_half", list->gameObject(), {0, 100, 0}, 100, 50, 1)->SetSpriteName("row");
  ui.Widget<UISprite>("row_out", list->gameObject(), {0, 300, 0}, 100, 50, 2)->SetSpriteName("row");
  ui.driver.Step();

  const auto items = host::UIDrawList::Collect();
  EXPECT_EQ(Names(items),
            (std::vector<std::string>{"back_low", "back_high", "row_in", "row_half", "front_low", "front_label"}));
  const DrawItem& half = items[3];
  ASSERT_TRUE(half.clipped);
  // The clip region, 200 units square round the centre of a 640 × 1136 screen, is 200 px square.
  EXPECT_NEAR(half.clip.x, 220, 0.01f);
  // The region reaches 100 units down from the centre: 568 - 100 = 468.
  EXPECT_NEAR(half.clip.y, 468, 0.01f);
  EXPECT_NEAR(half.clip.width, 200, 0.01f);
  EXPECT_NEAR(half.screen[1].y, 568 + 125, 0.01f);  // its top lies above the clip; the renderer cuts it
  EXPECT_EQ(items[5].kind, DrawItem::Kind::Label);
  EXPECT_EQ(items[5].lines, std::vector<std::string>{"Hello"});

  // Alpha of the panel reaches its widgets; a transparent panel draws nothing.
  back->SetAlpha(0.5f);
  // A panel with zero alpha removes its items from the list instead of leaving them there
  // invisible.
  front->SetAlpha(0);
  const auto faded = host::UIDrawList::Collect();
  EXPECT_EQ(Names(faded), (std::vector<std::string>{"back_low", "back_high", "row_in", "row_half"}));
  EXPECT_FLOAT_EQ(faded[0].color.a, 0.5f);
}

TEST(WidgetRouting, ThePressGoesToTheTopPanelOnlyAndAWindowBlocksWhatLiesUnder) {
  brillora_test::UiScene ui;
  Clicks clicks;
  auto* hud = ui.Panel("hud", 1);
  auto* window = ui.Panel("window", 10);
  // Same place: the low panel's button has the higher widget depth and still loses.
  auto* under = MakeButton(ui, "hud_button", hud->gameObject(), {0, 0, 0}, 500, clicks);
  auto* over = MakeButton(ui, "window_button", window->gameObject(), {0, 0, 0}, 1, clicks);
  auto* aside = MakeButton(ui, "hud_aside", hud->gameObject(), {0, 400, 0}, 0, clicks);
  ui.driver.Step();
  ui.driver.Click(over->gameObject());
  EXPECT_EQ(clicks.names, std::vector<std::string>{"window_button"});

  // A full-screen blocker in the window takes the press meant for the button beside it.
  ui.Widget("blocker", window->gameObject(), {}, 640, 1136, 0, true);
  ui.driver.Step();
  clicks.names.clear();
  ui.driver.Click(aside->gameObject());
  EXPECT_TRUE(clicks.names.empty());

  // The window sinks below the hud: the hud's buttons take the presses again.
  host::Widgets::AdjustDepth(window->gameObject(), -20);
  EXPECT_EQ(window->depth(), -10);
  ui.driver.Click(under->gameObject());
  EXPECT_EQ(clicks.names, std::vector<std::string>{"hud_button"});
}

TEST(WidgetRouting, ADimmerTakesPressesExceptThroughItsHole) {
  brillora_test::UiScene ui;
  Clicks clicks;
  auto* game = ui.Panel("game", 1);
  auto* overlay = ui.Panel("overlay", 20);
  auto* chosen = MakeButton(ui, "chosen", game->gameObject(), {0, 0, 0}, 0, clicks);
  auto* other = MakeButton(ui, "other", game->gameObject(), {0, -300, 0}, 0, clicks);
  auto* dimmer = ui.Widget("dimmer", overlay->gameObject(), {}, 640, 1136, 0, true);
  dimmer->SetDrawsFill(true);
  dimmer->SetColor({0, 0, 0, 0.6f});
  // Holes affect only drawing and presses of widgets that opt in here.
  dimmer->SetCutByCutouts(true);
  int dimmerPresses = 0;
  struct Count : host::Component {
    // Points at the test's counter; it must be set before the first click arrives.
    int* n = nullptr;
    void OnPointerClick(const host::PointerEvent&) override { ++*n; }
  };
  dimmer->gameObject()->AddComponent<Count>()->n = &dimmerPresses;
  // The hole's lower-left corner is its origin.
  auto* hole = ui.Make("hole", overlay->gameObject(), {-110, -60, 0})->AddComponent<host::UICutout>();
  hole->SetSize({220, 120});
  ui.driver.Step();

  ui.driver.Click(chosen->gameObject());
  // This button is centred 300 units below the middle, outside the hole, so the dimmer gets the
  // click instead.
  ui.driver.Click(other->gameObject());
  EXPECT_EQ(clicks.names, std::vector<std::string>{"chosen"});
  EXPECT_EQ(dimmerPresses, 1);
  const auto items = host::UIDrawList::Collect();
  // The overlay has the highest panel depth, so its only drawn widget comes last.
  ASSERT_EQ(items.back().widget, dimmer);
  ASSERT_EQ(items.back().holes.size(), 1u);
  EXPECT_NEAR(items.back().holes[0].x, 320 - 110, 0.01f);
  EXPECT_NEAR(items.back().holes[0].height, 120, 0.01f);

  // Without the hole the dimmer takes every press.
  hole->gameObject()->SetActive(false);
  ui.driver.Click(chosen->gameObject());
  EXPECT_EQ(clicks.names.size(), 1u);
  EXPECT_EQ(dimmerPresses, 2);
}

TEST(WidgetButton, ClicksWithItsObjectUnlessDisabledAndShowsEachLook) {
  brillora_test::UiScene ui;
  Clicks clicks;
  auto* panel = ui.Panel("panel", 1);
  UIButton* button = MakeButton(ui, "Button 1", panel->gameObject(), {}, 0, clicks);
  auto* sprite = button->gameObject()->GetComponent<UISprite>();
  button->SetSprites("pill_green", "pill_green_down", "pill_grey");
  ui.driver.Step();

  ui.driver.Press(button->gameObject());
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(sprite->spriteName(), "pill_green_down");
  EXPECT_EQ(sprite->color().r, button->pressedColor().r);
  ui.driver.Release();
  EXPECT_EQ(clicks.names, std::vector<std::string>{"Button 1"});
  EXPECT_EQ(sprite->spriteName(), "pill_green");
  // The pointer is still over it: the hover colour.
  EXPECT_EQ(sprite->color().r, button->hoverColor().r);

  // Released away from the button (dragged off), or dragged 30 px across it as when scrolling a
  // list of buttons: no click.
  ui.driver.Press(button->gameObject());
  ui.driver.MoveToAt({5, 5});
  ui.driver.Release();
  ui.driver.Press(button->gameObject());
  ui.driver.MoveToAt({320 + 30, 568});
  ui.driver.Release();
  EXPECT_EQ(clicks.names.size(), 1u);

  button->SetIsEnabled(false);
  EXPECT_EQ(sprite->spriteName(), "pill_grey");
  EXPECT_EQ(sprite->color().r, button->disabledColor().r);
  ui.driver.Click(button->gameObject());
  EXPECT_EQ(clicks.names.size(), 1u);
  button->SetIsEnabled(true);
  ui.driver.Click(button->gameObject());
  EXPECT_EQ(clicks.names.size(), 2u);
}

TEST(WidgetDepth, AWindowWithoutPanelsShiftsItsWidgetsAndAButtonRisesAboveTheDimmer) {
  brillora_test::UiScene ui;
  auto* panel = ui.Panel("panel", 1);
  auto* group = ui.Make("group", panel->gameObject());
  auto* a = ui.Widget<UISprite>("a", group, {}, 10, 10, 3);
  auto* b = ui.Widget<host::UILabel>("b", group, {}, 10, 10, 1001);
  b->gameObject()->SetActive(false);
  // With no panel in the group, each widget's own depth is shifted: 3 becomes 1004 and 1001
  // becomes 2002. The result counts what was shifted.
  EXPECT_EQ(host::Widgets::AdjustDepth(group, 1001), 2);
  EXPECT_EQ(a->depth(), 1004);
  EXPECT_EQ(b->depth(), 2002);  // inactive widgets shift too
  EXPECT_EQ(panel->depth(), 1);
  // With a panel on the object only the panel moves, from 1 to 6. Its widgets keep their depths,
  // since those are compared only within the panel.
  EXPECT_EQ(host::Widgets::AdjustDepth(panel->gameObject(), 5), 1);
  EXPECT_EQ(panel->depth(), 6);
  EXPECT_EQ(a->depth(), 1004);
}

// A collider with no widget stands just behind its panel's widgets: its depth follows every way
// its panel, or the widget that later comes to its object, can change.
TEST(WidgetDepth, AColliderWithoutAWidgetFollowsItsPanel) {
  brillora_test::UiScene ui;
  auto* first = ui.Panel("first", 1);
  auto* second = ui.Panel("second", 2);
  auto* third = ui.Panel("third", 3);
  GameObject* holder = ui.Make("holder", first->gameObject());
  GameObject* hit = ui.Make("hit", holder);
  auto* box = hit->AddComponent<host::UIBoxCollider>();
  auto behind = [](int panelDepth) { return panelDepth * 65536 - 32768; };
  const std::vector<std::pair<std::string, std::function<int()>>> steps = {
      {"as built", [&] { return behind(1); }},
      {"its panel's depth", [&] {
         first->SetDepth(4);
         return behind(4);
       }},
      {"moved under another panel", [&] {
         hit->transform().SetParent(&second->transform());
         return behind(2);
       }},
      {"its parent moved under a third", [&] {
         holder->transform().SetParent(&third->transform());
         hit->transform().SetParent(&holder->transform());
         return behind(3);
       }},
      {"that panel switched off", [&] {
         third->SetEnabled(false);
         return behind(0);
       }},
      {"a panel added on its own object", [&] {
         hit->AddComponent<host::UIPanel>()->SetDepth(7);
         return behind(7);
       }},
      {"a widget added on its object", [&] {
         hit->AddComponent<host::UIWidget>()->SetDepth(5);
         return 7 * 65536 + 5;
       }},
  };
  for (const auto& [name, change] : steps) {
    const int expected = change();
    ui.driver.Step();
    EXPECT_EQ(box->depth(), expected) << name;
  }
}

// A widget's collider is refreshed on the next frame after each way its depth or box can change
// without the widget refreshing it at once.
TEST(WidgetDepth, AWidgetsColliderFollowsItsPanelAndKeepsItsBox) {
  brillora_test::UiScene ui;
  auto* first = ui.Panel("first", 1);
  auto* second = ui.Panel("second", 2);
  GameObject* holder = ui.Make("holder", first->gameObject());
  auto* widget = ui.Widget<UISprite>("hit", holder, {}, 80, 40, 3, true);
  auto* box = widget->gameObject()->GetComponent<host::UIBoxCollider>();
  const std::vector<std::pair<std::string, std::function<int()>>> steps = {
      {"as built", [&] { return 1 * 65536 + 3; }},
      {"moved under another panel", [&] {
         widget->transform().SetParent(&second->transform());
         return 2 * 65536 + 3;
       }},
      {"its depth set by hand", [&] {
         box->SetDepth(0);
         return 2 * 65536 + 3;
       }},
      {"its box's size set by hand", [&] {
         box->SetSize({1, 1});
         return 2 * 65536 + 3;
       }},
      {"its box's centre set by hand", [&] {
         box->SetOffset({5, 5});
         return 2 * 65536 + 3;
       }},
      {"a panel added above it", [&] {
         widget->transform().SetParent(&holder->transform());
         holder->AddComponent<host::UIPanel>()->SetDepth(6);
         return 6 * 65536 + 3;
       }},
      {"its pivot", [&] {
         widget->SetPivot(host::UIWidget::Pivot::BottomLeft);
         return 6 * 65536 + 3;
       }},
  };
  for (const auto& [name, change] : steps) {
    const int expected = change();
    ui.driver.Step();
    EXPECT_EQ(box->depth(), expected) << name;
    const host::Rect r = widget->localRect();
    EXPECT_EQ(box->size(), (host::Vector2{r.width, r.height})) << name;
    EXPECT_EQ(box->offset(), (host::Vector2{r.x + r.width / 2, r.y + r.height / 2})) << name;
  }
}

}  // namespace
