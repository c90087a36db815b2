/*
 * Exercises the widget tweens and the toggle, progress bar and text list controls in a small UI
 * scene. The tween test reuses one sprite for scale, alpha and rotation, advancing time and
 * comparing the value with the share of the duration that has passed. The control test builds
 * everything under one panel and checks the callbacks, fill, widths and visible lines that each
 * setting produces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "host/core/Time.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIProgressBar.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/UITextList.h"
#include "host/widgets/UIToggle.h"
#include "host/widgets/UITweener.h"

namespace {

using host::UITweener;
using host::Vector3;

TEST(WidgetTweens, PlayLoopResetAndStop) {
  brillora_test::UiScene ui;
  auto* coin = ui.Widget<host::UISprite>("coin", nullptr, {}, 10, 10, 0);
  // The tween starts on its own once added; nothing calls a play method before time is advanced.
  auto* scale = coin->gameObject()->AddComponent<host::TweenScale>();
  scale->from = Vector3::one();
  scale->to = {1.5f, 1.5f, 1.5f};
  scale->duration = 0.5f;
  int finished = 0;
  scale->onFinished.push_back([&] { ++finished; });
  ui.driver.Advance(0.25f);
  EXPECT_NEAR(coin->transform().localScale().x, 1.25f, 0.01f);
  ui.driver.Advance(0.5f);
  // 0.75 s have passed for a 0.5 s tween, so the value must stop exactly at the end rather than
  // overshoot. The tween then disables itself.
  EXPECT_EQ(coin->transform().localScale().x, 1.5f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(scale->enabled());

  // Back to the start and played again, in reverse; frozen game time does not hold it up.
  host::Time::SetTimeScale(0);
  scale->PlayReverse();
  ui.driver.Advance(0.5f);
  EXPECT_EQ(coin->transform().localScale().x, 1.f);
  // The callback stays registered after the first finish and is called for the reverse run too.
  EXPECT_EQ(finished, 2);

  // Ping-pong after a delay, stopped part way, reset to its beginning.
  auto* alpha = coin->gameObject()->AddComponent<host::TweenAlpha>();
  alpha->from = 1;
  alpha->to = 0;
  alpha->duration = 1;
  alpha->delay = 0.5f;
  alpha->style = UITweener::Style::PingPong;
  ui.driver.Advance(0.5f);
  // The first 0.5 s are used up by the delay, so the fade is only about to begin.
  EXPECT_NEAR(coin->alpha(), 1, 0.02f);
  ui.driver.Advance(1.5f);  // down to 0 and half way back
  EXPECT_NEAR(coin->alpha(), 0.5f, 0.02f);
  alpha->SetEnabled(false);
  ui.driver.Advance(0.5f);
  EXPECT_NEAR(coin->alpha(), 0.5f, 0.02f);
  // Resetting writes the start value at once, with no frame in between, even though the tween is
  // disabled.
  alpha->ResetToBeginning();
  EXPECT_EQ(coin->alpha(), 1);

  // Rotation beyond a full turn, looping.
  auto* turn = coin->gameObject()->AddComponent<host::TweenRotation>();
  turn->to = {0, 0, 720};
  // One turn of the tween covers 720 degrees in its default duration of 1 s. After 0.5 s that is
  // 360; after 1.25 s it has wrapped and stands at a quarter, 180. The tolerance of 13 degrees
  // there allows about 0.018 s of frame timing.
  turn->style = UITweener::Style::Loop;
  ui.driver.Advance(0.5f);
  EXPECT_NEAR(coin->transform().localEulerAngles().z, 360, 1);
  ui.driver.Advance(0.75f);
  EXPECT_NEAR(coin->transform().localEulerAngles().z, 180, 13);
}

TEST(WidgetControls, ToggleGroupProgressBarAndTextList) {
  brillora_test::UiScene ui;
  auto* panel = ui.Panel("panel", 1);
  std::vector<host::UIToggle*> languages;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    auto* box = ui.Widget("lang" + std::to_string(i), panel->gameObject(), {0, float(i) * 100, 0}, 80, 80, 0, true);
    auto* check = ui.Widget<host::UISprite>("check", box->gameObject(), {}, 40, 40, 1);
    auto* t = box->gameObject()->AddComponent<host::UIToggle>();
    // Sharing a group number makes the three toggles exclude each other.
    t->group = 7;
    t->SetActiveSprite(check);
    // The index is captured by value because the loop variable changes, while the list is shared
    // by reference so the order across toggles is kept.
    t->onChange.push_back([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    languages.push_back(t);
  }
  languages[0]->Set(true);
  ui.driver.Step();
  ui.driver.Click(languages[2]->gameObject());
  ui.driver.Click(languages[2]->gameObject());  // already on: stays on
  // The toggle losing its state reports before the one gaining it. The second click on a lit
  // toggle changes nothing and so reports nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
  EXPECT_EQ(host::UIToggle::GetActiveToggle(7), languages[2]);
  EXPECT_EQ(languages[0]->activeSprite()->alpha(), 0);
  EXPECT_EQ(languages[2]->activeSprite()->alpha(), 1);

  // A bar of a filled sprite takes the value as fill; a plain one stretches.
  auto* fill = ui.Widget<host::UISprite>("fill", panel->gameObject(), {}, 300, 20, 0);
  fill->SetType(host::UISprite::Type::Filled);
  auto* bar = fill->gameObject()->AddComponent<host::UIProgressBar>();
  bar->SetForegroundWidget(fill);
  bar->SetValue(0.25f);
  EXPECT_EQ(fill->fillAmount(), 0.25f);
  auto* plain = ui.Widget("plain", panel->gameObject(), {}, 300, 20, 0);
  auto* stretched = plain->gameObject()->AddComponent<host::UIProgressBar>();
  stretched->SetForegroundWidget(plain);
  // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1. The value 0.3 goes to 0.25, and 300 * 0.25
  // is 75.
  stretched->numberOfSteps = 5;
  stretched->SetValue(0.3f);  // snapped to 0.25
  EXPECT_EQ(plain->width(), 75);
  // Values above 1 are clamped. The full width of 300 comes back, so the bar scales from its
  // original width, not from the 75 it last had.
  stretched->SetValue(1.5f);
  EXPECT_EQ(plain->width(), 300);

  // The log console's list: newest at the bottom, scrolled to the oldest.
  auto* label = ui.Widget<host::UILabel>("log", panel->gameObject(), {}, 400, 60, 0);
  auto* list = label->gameObject()->AddComponent<host::UITextList>();
  list->SetTextLabel(label);
  // With room for four paragraphs, adding the fifth drops "one". The label's height of 60 shows
  // three of the four that remain.
  list->paragraphHistory = 4;
  for (const char* line : {"one", "two", "three", "four", "five"}) list->Add(line);
  EXPECT_EQ(list->paragraphCount(), 4);
  EXPECT_EQ(label->lines(), (std::vector<std::string>{"three", "four", "five"}));
  list->SetScrollValue(1);
  EXPECT_EQ(label->lines(), (std::vector<std::string>{"two", "three", "four"}));
  list->Clear();
  // A cleared label may report no lines or a single empty one; both are accepted.
  EXPECT_TRUE(label->lines().empty() || label->lines() == std::vector<std::string>{""});
}

}  // namespace
