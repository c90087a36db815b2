#include "services/SoundPlayer.h"

#include <string>

#include <gtest/gtest.h>

#include "host/audio/AudioClip.h"
#include "host/view/Input.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UISprite.h"
#include "services/SoundManager.h"

#include "../host/widgets/UiScene.h"

namespace {

using Trigger = SoundPlayer::Trigger;

struct Case {
  const char* name;
  Trigger trigger;
  // 'a' over the button, 'o' off it, 'p' press, 'r' release, 'd' disable the button, 'x' disable
  // the sound player, 'h' hide the widget, 's' show it, 'c' play from code.
  const char* steps;
  int plays;
};

TEST(SoundPlayer, TriggersPlayTheirClipOnTheirEventOnly) {
  const Case cases[] = {
      {"click", Trigger::OnClick, "apr", 1},
      {"click on a disabled button", Trigger::OnClick, "dapr", 0},
      {"click with the player disabled", Trigger::OnClick, "xapr", 0},
      {"over", Trigger::OnMouseOver, "a", 1},
      {"over, out, over", Trigger::OnMouseOver, "aoa", 2},
      {"over twice without leaving", Trigger::OnMouseOver, "aa", 1},
      {"over a disabled button", Trigger::OnMouseOver, "da", 0},
      {"out", Trigger::OnMouseOut, "ao", 1},
      {"out, never over", Trigger::OnMouseOut, "o", 0},
      {"press", Trigger::OnPress, "apr", 1},
      {"release", Trigger::OnRelease, "apr", 1},
      {"release never pressed", Trigger::OnRelease, "ar", 0},
      {"shown", Trigger::OnEnable, "hs", 1},
      {"shown, button disabled", Trigger::OnEnable, "dhs", 1},
      {"hidden", Trigger::OnDisable, "h", 1},
      {"custom ignores the pointer", Trigger::Custom, "apr", 0},
      {"custom from code", Trigger::Custom, "c", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    brillora_test::UiScene ui;
    host::AudioClips::Register("button_click", 0.05f);
    SoundManager::Instance();
    auto* panel = ui.Panel("panel", 1);
    auto* sprite = ui.Widget<host::UISprite>("button", panel->gameObject(), {0, 0, 0}, 200, 100, 1, true);
    auto* button = sprite->gameObject()->AddComponent<host::UIButton>();
    auto* player = sprite->gameObject()->AddComponent<SoundPlayer>();
    player->audioClip = "button_click";
    player->trigger = c.trigger;
    ui.driver.Step();
    for (const char* s = c.steps; *s; ++s) {
      switch (*s) {
        case 'a': ui.driver.MoveToAt(ui.Screen({0, 0, 0})); break;
        case 'o': ui.driver.MoveToAt(ui.Screen({0, 400, 0})); break;
        case 'p': ui.driver.PressAt(host::Input::mousePosition()); break;
        case 'r': ui.driver.Release(); break;
        case 'd': button->SetIsEnabled(false); break;
        case 'x': player->SetEnabled(false); break;
        case 'h': sprite->gameObject()->SetActive(false); break;
        case 's': sprite->gameObject()->SetActive(true); break;
        case 'c': player->Play(); break;
      }
      ui.driver.Step();
    }
    int plays = 0;
    for (const std::string& clip : ui.driver.soundsPlayed()) plays += clip == "button_click";
    EXPECT_EQ(plays, c.plays);
  }
}

}  // namespace
