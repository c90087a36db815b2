#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "host/core/Component.h"
#include "host/view/Input.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UISprite.h"

namespace {

using host::Color;

// Records the hover notices of its object.
struct HoverLog : host::Component {
  std::vector<bool> seen;
  void OnHover(bool isOver) override { seen.push_back(isOver); }
};

struct HoverCase {
  const char* name;
  // Steps: 'a'/'b' move over the button/the other one, 'o' move off both, 'p' press, 'r' release,
  // 'd' disable the button, 'e' enable it, 'l' the pointer leaves the window.
  const char* steps;
  const char* look;  // "normal", "hover", "pressed", "disabled"
  bool hovered;
  std::vector<bool> notices;
};

TEST(Hover, ButtonLooksFollowThePointerWithNoPress) {
  const std::vector<HoverCase> cases = {
      {"enter", "a", "hover", true, {true}},
      {"leave", "ao", "normal", false, {true, false}},
      {"to the other button", "ab", "normal", false, {true, false}},
      {"press while over", "ap", "pressed", true, {true}},
      {"release while over", "apr", "hover", true, {true}},
      {"release away", "apor", "normal", false, {true, false}},
      {"press elsewhere, then come over", "opa", "normal", false, {}},
      {"disabled", "da", "disabled", false, {}},
      {"disabled while over", "ad", "disabled", true, {true}},
      {"enabled again, then over", "daoe" "a", "hover", true, {true}},
      {"out of the window", "al", "normal", false, {true, false}},
      {"out of the window while pressed", "apl", "pressed", true, {true}},
  };
  for (const HoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    brillora_test::UiScene ui;
    auto* panel = ui.Panel("panel", 1);
    auto* sprite = ui.Widget<host::UISprite>("button", panel->gameObject(), {-200, 0, 0}, 200, 100, 1, true);
    auto* other = ui.Widget<host::UISprite>("other", panel->gameObject(), {200, 0, 0}, 200, 100, 1, true);
    other->gameObject()->AddComponent<host::UIButton>();
    auto* button = sprite->gameObject()->AddComponent<host::UIButton>();
    auto* log = sprite->gameObject()->AddComponent<HoverLog>();
    button->SetSprites("button_green", "button_green_down", "button_grey");
    button->SetHoverSprite("button_green_over");
    ui.driver.Step();
    const Color normal = sprite->color();
    for (const char* s = c.steps; *s; ++s) {
      switch (*s) {
        case 'a': ui.driver.MoveToAt(ui.Screen({-200, 0, 0})); break;
        case 'b': ui.driver.MoveToAt(ui.Screen({200, 0, 0})); break;
        case 'o': ui.driver.MoveToAt(ui.Screen({0, 400, 0})); break;
        case 'p': ui.driver.PressAt(host::Input::mousePosition()); break;
        case 'r': ui.driver.Release(); break;
        case 'd': button->SetIsEnabled(false); break;
        case 'e': button->SetIsEnabled(true); break;
        case 'l': host::Input::QueuePointerLeave(); break;
      }
      ui.driver.Step();
    }
    const std::string look = c.look;
    const Color want = look == "hover"     ? button->hoverColor()
                       : look == "pressed" ? button->pressedColor()
                       : look == "disabled" ? button->disabledColor()
                                            : normal;
    const char* wantSprite = look == "hover"      ? "button_green_over"
                             : look == "pressed"  ? "button_green_down"
                             : look == "disabled" ? "button_grey"
                                                  : "button_green";
    EXPECT_EQ(sprite->spriteName(), wantSprite);
    EXPECT_FLOAT_EQ(sprite->color().r, want.r);
    EXPECT_FLOAT_EQ(sprite->color().b, want.b);
    EXPECT_EQ(button->isHovered(), c.hovered);
    EXPECT_EQ(log->seen, c.notices);
  }
}

}  // namespace
