// The one-line input field: focus by a click, typed text and Backspace, Enter submits once, a press
// elsewhere drops the focus without submitting; the window is asked for typed text only meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "host/view/Input.h"
#include "host/widgets/UIInput.h"
#include "host/widgets/UILabel.h"

namespace {

TEST(InputField, TypedTextIsSubmittedByEnterOnlyWhileFocused) {
  brillora_test::UiScene ui;
  auto* panel = ui.Panel("panel", 1);
  auto* box = ui.Widget("field", panel->gameObject(), {0, 0, 0}, 200, 60, 0, true);
  auto* elsewhere = ui.Widget("elsewhere", panel->gameObject(), {0, 300, 0}, 200, 60, 0, true);
  auto* input = box->gameObject()->AddComponent<host::UIInput>();
  input->characterLimit = 5;
  input->SetLabel(ui.Widget<host::UILabel>("text", box->gameObject(), {}, 200, 60, 1));
  std::vector<std::string> submitted;
  input->onSubmit = [&](const std::string& v) { submitted.push_back(v); };
  ui.driver.Step();
  auto type = [&](const std::string& text) {
    host::Input::QueueText(text);
    ui.driver.Step();
  };

  type("7");
  EXPECT_EQ(input->value(), "") << "no focus, no text";
  EXPECT_FALSE(host::Input::textInput());
  ui.driver.Click(box->gameObject());
  EXPECT_TRUE(input->isSelected());
  EXPECT_TRUE(host::Input::textInput());
  type("-1");
  type("2\n");  // a line break never enters a one-line field
  type("é4");
  EXPECT_EQ(input->value(), "-12é4");
  EXPECT_EQ(input->label()->text(), "-12é4|");
  type("56");
  EXPECT_EQ(input->value(), "-12é4") << "five characters at most";
  ui.driver.KeyDown(host::KeyCode::Backspace);
  ui.driver.KeyUp(host::KeyCode::Backspace);
  ui.driver.KeyDown(host::KeyCode::Backspace);
  EXPECT_EQ(input->value(), "-12") << "Backspace takes off whole characters";
  ui.driver.KeyUp(host::KeyCode::Backspace);
  ui.driver.KeyDown(host::KeyCode::Return);
  ui.driver.KeyUp(host::KeyCode::Return);
  EXPECT_EQ(submitted, std::vector<std::string>{"-12"});
  EXPECT_FALSE(input->isSelected());
  EXPECT_FALSE(host::Input::textInput());
  EXPECT_EQ(input->label()->text(), "-12");

  // A press elsewhere drops the focus; Enter then submits nothing.
  ui.driver.Click(box->gameObject());
  type("3");
  ui.driver.Click(elsewhere->gameObject());
  EXPECT_FALSE(input->isSelected());
  ui.driver.KeyDown(host::KeyCode::Return);
  EXPECT_EQ(submitted.size(), 1u);
  EXPECT_EQ(input->value(), "-123");
}

}  // namespace
