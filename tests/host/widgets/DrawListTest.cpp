#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "host/widgets/UICutout.h"
#include "host/widgets/UIDrawList.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"

namespace {

using host::DrawItem;
using host::UILabel;
using host::UISprite;

// Every field a drawer reads.
void ExpectSame(const DrawItem& kept, const DrawItem& fresh, const std::string& step) {
  SCOPED_TRACE(step + ": " + fresh.widget->gameObject()->name());
  EXPECT_EQ(kept.kind, fresh.kind);
  EXPECT_EQ(kept.widget, fresh.widget);
  EXPECT_EQ(kept.panelDepth, fresh.panelDepth);
  EXPECT_EQ(kept.depth, fresh.depth);
  EXPECT_EQ(kept.color, fresh.color);
  EXPECT_EQ(kept.clipped, fresh.clipped);
  if (fresh.clipped) {
    EXPECT_EQ(kept.clip.x, fresh.clip.x);
    EXPECT_EQ(kept.clip.y, fresh.clip.y);
    EXPECT_EQ(kept.clip.width, fresh.clip.width);
    EXPECT_EQ(kept.clip.height, fresh.clip.height);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kept.screen[i], fresh.screen[i]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kept.world[i], fresh.world[i]);
  EXPECT_EQ(kept.pixelsPerUnit, fresh.pixelsPerUnit);
  EXPECT_EQ(kept.spriteName, fresh.spriteName);
  EXPECT_EQ(kept.spriteType, fresh.spriteType);
  EXPECT_EQ(kept.fillDirection, fresh.fillDirection);
  EXPECT_EQ(kept.fillAmount, fresh.fillAmount);
  EXPECT_EQ(kept.invertFill, fresh.invertFill);
  EXPECT_EQ(kept.flipX, fresh.flipX);
  EXPECT_EQ(kept.flipY, fresh.flipY);
  EXPECT_EQ(kept.lines, fresh.lines);
  EXPECT_EQ(kept.font, fresh.font);
  EXPECT_EQ(kept.fontSize, fresh.fontSize);
  EXPECT_EQ(kept.alignment, fresh.alignment);
  EXPECT_EQ(kept.outline, fresh.outline);
  EXPECT_EQ(kept.glyphs.size(), fresh.glyphs.size());
  ASSERT_EQ(kept.holes.size(), fresh.holes.size());
  for (std::size_t i = 0; i < fresh.holes.size(); ++i) EXPECT_EQ(kept.holes[i].x, fresh.holes[i].x);
}

// The renderer's drawer keeps its list from frame to frame: whatever changed in between, the kept
// list reads as one collected afresh (no name, line, hole or flag left over from the item a slot
// held before).
TEST(WidgetDrawList, AListKeptBetweenFramesReadsAsAFreshOne) {
  brillora_test::UiScene ui;
  auto* panel = ui.Panel("panel", 1);
  auto* label = ui.Widget<UILabel>("label", panel->gameObject(), {0, 200, 0}, 300, 60, 0);
  label->SetText("First line\nsecond line, long enough to leave the short-string buffer");
  label->SetOutline(true);
  auto* sliced = ui.Widget<UISprite>("sliced", panel->gameObject(), {}, 120, 80, 1);
  sliced->SetSpriteName("button_green");
  sliced->SetType(UISprite::Type::Sliced);
  auto* filled = ui.Widget<UISprite>("filled", panel->gameObject(), {0, -200, 0}, 100, 100, 2);
  filled->SetSpriteName("gauge");
  filled->SetType(UISprite::Type::Filled);
  filled->SetFillAmount(0.3f);
  filled->SetFlip(true, false);
  auto* dimmer = ui.Widget("dimmer", panel->gameObject(), {}, 640, 1136, 3);
  dimmer->SetDrawsFill(true);
  dimmer->SetColor({0, 0, 0, 0.5f});
  dimmer->SetCutByCutouts(true);
  auto* hole = ui.Make("hole", panel->gameObject(), {-50, -50, 0})->AddComponent<host::UICutout>();
  hole->SetSize({100, 100});
  auto* list = ui.Panel("list", 2);
  list->SetClipping(host::UIPanel::Clipping::Clip);
  list->SetBaseClipRegion({0, 0}, {200, 200});
  auto* row = ui.Widget<UISprite>("row", list->gameObject(), {0, 100, 0}, 100, 50, 0);
  row->SetSpriteName("row");

  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"as built", [] {}},
      // Each item moves up a slot: the sliced sprite takes the label's.
      {"the label hidden", [&] { label->gameObject()->SetActive(false); }},
      // And back: the label takes a sprite's slot.
      {"the label shown", [&] { label->gameObject()->SetActive(true); }},
      {"the hole gone", [&] { hole->gameObject()->SetActive(false); }},
      {"the first sprite hidden", [&] { sliced->gameObject()->SetActive(false); }},
      {"the row out of its clip", [&] { row->transform().SetLocalPosition({0, 900, 0}); }},
      {"the panel faded", [&] { panel->SetAlpha(0.25f); }},
      {"one line left", [&] { label->SetText("x"); }},
  };
  // Also into a list of its own, whose items keep what they were filled with.
  std::vector<DrawItem> kept, own;
  host::UIDrawList::Kept ownKept;
  for (const auto& [name, change] : steps) {
    change();
    ui.driver.Step();
    host::UIDrawList::Collect(kept);
    EXPECT_TRUE(host::UIDrawList::Collect(own, ownKept)) << name;
    const std::vector<DrawItem> fresh = host::UIDrawList::Collect();
    ASSERT_EQ(kept.size(), fresh.size()) << name;
    ASSERT_EQ(own.size(), fresh.size()) << name;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      ExpectSame(kept[i], fresh[i], name);
      ExpectSame(own[i], fresh[i], name + ", own list");
    }
  }
}

// Each widget's place, clip and inherited alpha are kept between frames: after every way they can
// change, the list reads as one worked out from nothing.
TEST(WidgetDrawList, KeptPlacesAndAlphasFollowEveryChange) {
  brillora_test::UiScene ui;
  auto* panel = ui.Panel("panel", 1);
  auto* holder = ui.Widget("holder", panel->gameObject(), {50, 0, 0}, 300, 300, 0);
  holder->SetDrawsFill(true);
  auto* sprite = ui.Widget<UISprite>("sprite", holder->gameObject(), {20, 10, 0}, 80, 60, 1);
  sprite->SetSpriteName("a");
  // Follows the holder's edges in its LateUpdate.
  auto* edge = ui.Widget<UISprite>("edge", panel->gameObject(), {}, 10, 10, 2);
  edge->SetSpriteName("b");
  edge->SetAnchor(holder->gameObject(), 0, 0, 0, 0);
  auto* list = ui.Panel("list", 2);
  list->SetClipping(host::UIPanel::Clipping::Clip);
  list->SetBaseClipRegion({0, 0}, {200, 200});
  auto* inner = ui.Panel("inner", 3, list->gameObject());
  inner->SetClipping(host::UIPanel::Clipping::Clip);
  inner->SetBaseClipRegion({50, 0}, {200, 100});
  auto* row = ui.Widget<UISprite>("row", inner->gameObject(), {0, 40, 0}, 150, 50, 0);
  row->SetSpriteName("row");
  host::UIPanel* added = nullptr;

  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"as built", [] {}},
      {"a still frame", [] {}},
      {"the sprite moved", [&] { sprite->transform().SetLocalPosition({-30, 10, 0}); }},
      {"its holder moved", [&] { holder->transform().SetLocalPosition({0, 60, 0}); }},
      {"the holder turned", [&] { holder->transform().SetLocalEulerAngles({0, 0, 30}); }},
      {"the sprite resized", [&] { sprite->SetDimensions(90, 40); }},
      {"the holder resized, the edge follows", [&] { holder->SetDimensions(200, 100); }},
      {"the sprite's pivot", [&] { sprite->SetPivot(host::UIWidget::Pivot::BottomLeft); }},
      {"the holder faded", [&] { holder->SetAlpha(0.5f); }},
      {"the holder's colour faded", [&] { holder->SetColor({1, 0, 0, 0.25f}); }},
      {"the holder switched off", [&] { holder->SetEnabled(false); }},
      {"and on again", [&] { holder->SetEnabled(true); }},
      {"the panel faded", [&] { panel->SetAlpha(0.6f); }},
      {"a faded panel added over the sprite", [&] {
         added = holder->gameObject()->AddComponent<host::UIPanel>();
         added->SetAlpha(0.5f);
       }},
      {"that panel made to clip", [&] {
         added->SetClipping(host::UIPanel::Clipping::Clip);
         added->SetBaseClipRegion({0, 0}, {60, 60});
       }},
      {"that panel gone", [&] { added->SetEnabled(false); }},
      {"the list scrolled", [&] { list->SetClipOffset({0, 30}); }},
      {"the inner region moved", [&] { inner->SetBaseClipRegion({0, 20}, {180, 100}); }},
      {"the row scrolled out of its clip", [&] { row->transform().SetLocalPosition({0, 700, 0}); }},
      {"and back in", [&] { row->transform().SetLocalPosition({0, 20, 0}); }},
      {"the row clipped away by the inner clip alone", [&] { inner->SetClipOffset({0, 400}); }},
      {"the inner panel stops clipping", [&] { inner->SetClipping(host::UIPanel::Clipping::None); }},
      {"the inner panel sent back", [&] { inner->SetDepth(0); }},
      {"the sprite moved into the list", [&] { sprite->transform().SetParent(&inner->transform(), false); }},
      {"the UI camera moved", [&] { ui.camera->transform().SetLocalPosition({0.1f, -0.2f, -10}); }},
      {"the UI camera zoomed", [&] { ui.camera->SetOrthographicSize(1.25f); }},
      {"the screen resized", [&] { ui.driver.SetScreenSize(720, 1280); }},
      {"the root fits the width", [&] { ui.root->SetFitWidth(true); }},
  };
  std::vector<DrawItem> kept;
  for (const auto& [name, change] : steps) {
    change();
    ui.driver.Step();
    host::UIDrawList::Collect(kept);
    host::UIDrawList::Forget();
    const std::vector<DrawItem> fresh = host::UIDrawList::Collect();
    ASSERT_EQ(kept.size(), fresh.size()) << name;
    for (std::size_t i = 0; i < fresh.size(); ++i) ExpectSame(kept[i], fresh[i], name);
  }
}

// Alphas are looked up per object while the list is collected: a deep tree of many objects, each
// with its own alpha, gives every widget the alpha it has alone.
TEST(WidgetDrawList, EveryWidgetTakesTheAlphaOfItsOwnChain) {
  brillora_test::UiScene ui;
  auto* panel = ui.Panel("panel", 1);
  std::vector<UISprite*> sprites;
  host::GameObject* parent = panel->gameObject();
  for (int i = 0; i < 150; ++i) {
    // Chains of three: a faded holder, then two sprites one under the other.
    if (i % 3 == 0) {
      auto* holder = ui.Widget("holder" + std::to_string(i), panel->gameObject(), {}, 10, 10, 0);
      holder->SetAlpha(1.f - float(i) / 200.f);
      parent = holder->gameObject();
    }
    auto* s = ui.Widget<UISprite>("sprite" + std::to_string(i), parent, {}, 10, 10, i + 1);
    s->SetSpriteName("a");
    s->SetAlpha(0.5f + float(i % 7) / 14.f);
    sprites.push_back(s);
    parent = s->gameObject();
  }
  ui.driver.Step();
  const std::vector<DrawItem> items = host::UIDrawList::Collect();
  ASSERT_EQ(items.size(), sprites.size());
  for (const DrawItem& item : items) EXPECT_FLOAT_EQ(item.color.a, item.widget->finalAlpha()) << item.widget->gameObject()->name();
}

// The panel a widget belongs to is kept between frames: every way the nearest panel can change
// shows at once.
TEST(WidgetDrawList, AWidgetsPanelFollowsTheHierarchyAndThePanels) {
  brillora_test::UiScene ui;
  auto* first = ui.Panel("first", 1);
  auto* second = ui.Panel("second", 2);
  host::GameObject* holder = ui.Make("holder", first->gameObject());
  auto* sprite = ui.Widget<UISprite>("sprite", holder, {}, 10, 10, 0);
  ui.driver.Step();
  ASSERT_EQ(sprite->panel(), first);
  host::UIPanel* own = nullptr;
  const std::vector<std::pair<std::string, std::function<host::UIPanel*()>>> steps = {
      {"its parent moved under another panel", [&] {
         holder->transform().SetParent(&second->gameObject()->transform());
         return second;
       }},
      {"that panel switched off", [&] {
         second->SetEnabled(false);
         return nullptr;
       }},
      {"and on again", [&] {
         second->SetEnabled(true);
         return second;
       }},
      {"itself moved back", [&] {
         sprite->transform().SetParent(&first->gameObject()->transform());
         return first;
       }},
      {"a panel added on its own object", [&] {
         own = sprite->gameObject()->AddComponent<host::UIPanel>();
         return own;
       }},
      {"the panels' holder made a root", [&] {
         first->transform().SetParent(nullptr);
         return own;
       }},
  };
  for (const auto& [name, change] : steps) {
    SCOPED_TRACE(name);
    host::UIPanel* expected = change();
    EXPECT_EQ(sprite->panel(), expected) << "at once";
    ui.driver.Step();
    EXPECT_EQ(sprite->panel(), expected) << "on the next frame";
  }
}

}  // namespace
