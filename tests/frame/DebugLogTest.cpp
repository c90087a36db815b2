// The log console: cheat-mode gate, what it lists and its buttons.
#include "frame/DebugLog.h"

#include "frame/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UITextList.h"

namespace {

struct Console {
  host::testing::Driver driver;
  DebugLog* log = nullptr;

  explicit Console(bool cheat) {
    // The game manager's switch; kept from starting up (its start-up is not the console's matter).
    GameManager* game = host::GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->SetEnabled(false);
    game->isCheatMode = cheat;
    auto* cam = host::GameObject::Create("UICamera");
    cam->SetLayer(host::Camera::kUiLayer);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<host::Camera>(host::Camera::Role::UI);
    log = DebugLog::Create(nullptr);
    driver.Step();
  }

  // The list's paragraphs as the label shows them (scrolled to the oldest).
  std::vector<std::string> Lines() {
    log->textList()->SetScrollValue(1);
    return log->textList()->textLabel()->lines();
  }
};

TEST(DebugLog, OutsideCheatModeTheButtonStaysHiddenAndOpensNothing) {
  Console c(false);
  EXPECT_FALSE(c.log->button()->activeSelf());
  c.log->OnClickOnOff();
  EXPECT_FALSE(c.log->shown());
  host::Log::Info("unheard");
  EXPECT_TRUE(c.log->queue().empty());
}

TEST(DebugLog, ListsEachMessageOnceAlsoAfterHidingAndShowing) {
  Console c(true);
  ASSERT_TRUE(c.log->button()->activeSelf());
  c.driver.Click(c.log->button());  // the real button, through the pointer
  ASSERT_TRUE(c.log->shown());
  host::Log::Info("one");
  host::Log::Warning("two");
  host::Log::Write(host::LogType::Exception, "three");
  const auto& q = c.log->queue();
  ASSERT_EQ(q.size(), 4u);  // an exception adds its stack trace as a second line
  EXPECT_EQ(q[0], "\n [Log] : one");
  EXPECT_EQ(q[1], "\n [Warning] : two");
  EXPECT_EQ(q[2], "\n [Exception] : three");
  EXPECT_EQ(q[3].substr(0, 1), "\n");
  EXPECT_EQ(c.log->textList()->paragraphCount(), 4);
  EXPECT_EQ(c.Lines().front(), "[Log] : one");

  c.log->OnClickOnOff();
  EXPECT_FALSE(c.log->shown());
  host::Log::Info("while hidden");  // not heard
  c.log->OnClickOnOff();
  EXPECT_EQ(c.log->queue().size(), 4u);
  EXPECT_EQ(c.log->textList()->paragraphCount(), 4);
  host::Log::Info("four");
  EXPECT_EQ(c.log->textList()->paragraphCount(), 5);

  c.log->OnClickClear();
  EXPECT_TRUE(c.log->queue().empty());
  EXPECT_EQ(c.log->textList()->paragraphCount(), 0);
}

TEST(DebugLog, MessagesFromAnotherThreadArriveInOrder) {
  Console c(true);
  c.log->OnClickOnOff();
  std::thread([] {
    for (int i = 0; i < 20; ++i) host::Log::Info("w" + std::to_string(i));
  }).join();
  c.driver.Step();
  ASSERT_EQ(c.log->queue().size(), 20u);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(c.log->queue()[static_cast<std::size_t>(i)], "\n [Log] : w" + std::to_string(i));
}

TEST(DebugLog, TheTestButtonCallsItsHook) {
  Console c(true);
  int pressed = 0;
  c.log->onTestReport = [&] { ++pressed; };
  c.log->OnClickOnOff();
  c.driver.Click(host::GameObject::Find("TestReport"));
  EXPECT_EQ(pressed, 1);
}

}  // namespace
