// Step 1 of the frame: the main-thread queue and the application notices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Application.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/MainThreadQueue.h"
#include "host/core/Time.h"
#include "host/testing/Driver.h"

using namespace host;

namespace {

// Shared by the components and the listener lambdas, so a single list shows the order across both.
// It outlives each test, which is why SetUp clears it.
std::vector<std::string> heard;

class Listener : public Component {
 public:
  void OnApplicationPause(bool paused) override {
    heard.push_back(gameObject()->name() + (paused ? ".pause" : ".resume"));
  }
  void OnApplicationQuit() override { heard.push_back(gameObject()->name() + ".quit"); }
};

// GoogleTest builds a new fixture for each test, so each one gets its own driver.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { heard.clear(); }
  host::testing::Driver driver;
};

TEST_F(ApplicationTest, NoticesReachActiveComponentsThenListenersInTheNextFrame) {
  GameObject::Create("on")->AddComponent<Listener>();
  GameObject* off = GameObject::Create("off");
  off->AddComponent<Listener>();
  // Neither this object nor the disabled component below appears in the expected list: both must
  // miss the notices.
  off->SetActive(false);
  GameObject::Create("disabled")->AddComponent<Listener>()->SetEnabled(false);
  Application::AddPauseListener([](bool p) { heard.push_back(p ? "listener.pause" : "listener.resume"); });
  Application::AddQuitListener([] { heard.push_back("listener.quit"); });
  const auto back = Application::AddBackKeyListener([] { heard.push_back("back"); });

  Application::NotifyPause(true);
  Application::NotifyPause(true);  // repeats the state: dropped
  EXPECT_TRUE(heard.empty()) << "delivered in the next frame";
  driver.Step();
  EXPECT_TRUE(Application::isPaused());
  Application::NotifyPause(false);
  Application::NotifyBackKey();
  // The back key was notified before this removal, yet "back" is never heard. Listeners are looked
  // up when the notice is delivered in the next frame, not when it is queued.
  Application::RemoveListener(back);
  Application::NotifyQuit();
  driver.Step();
  // Notices come in the order they were sent, and for each one the components hear it before the
  // listeners.
  EXPECT_EQ(heard, (std::vector<std::string>{"on.pause", "listener.pause", "on.resume", "listener.resume", "on.quit",
                                             "listener.quit"}));
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(ApplicationTest, TheDriversNoticesAndBackKeyAreHeardWithinTheCall) {
  Application::AddPauseListener([](bool p) { heard.push_back(p ? "pause" : "resume"); });
  Application::AddQuitListener([] { heard.push_back("quit"); });
  Application::AddLowMemoryListener([] { heard.push_back("low memory"); });
  Application::AddBackKeyListener([] { heard.push_back("back"); });
  // Unlike the Notify calls above, the driver's own methods run the frame themselves, so the
  // effect is there when act returns.
  struct Case {
    const char* expected;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"pause", [this] { driver.Pause(true); }},
      {"resume", [this] { driver.Pause(false); }},
      {"low memory", [this] { driver.LowMemory(); }},
      {"back", [this] { driver.PressBack(); }},
      {"quit", [this] { driver.Quit(); }},
  };
  for (const Case& c : cases) {
    heard.clear();
    const int frame = Time::frameCount();
    c.act();
    EXPECT_EQ(heard, std::vector<std::string>{c.expected});
    EXPECT_EQ(Time::frameCount(), frame + 1) << c.expected << ": one frame";
  }
}

TEST_F(ApplicationTest, PostsFromOtherThreadsRunOnTheFrameThreadInOrder) {
  const std::thread::id frameThread = std::this_thread::get_id();
  std::vector<int> ran;
  std::thread worker([&] {
    // i is captured by value because the loop has finished by the time the tasks run.
    for (int i = 0; i < 3; ++i)
      MainThreadQueue::Post([&ran, i, frameThread] {
        EXPECT_EQ(std::this_thread::get_id(), frameThread);
        ran.push_back(i);
        // Posted while draining: waits for the next frame.
        if (i == 2) MainThreadQueue::Post([&ran] { ran.push_back(99); });
      });
  });
  // Joining first makes sure that all three posts are queued, and that the check below shows no
  // task ran on the worker.
  worker.join();
  EXPECT_TRUE(ran.empty());
  driver.Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  // A drain takes only what was queued before it, so a task that keeps posting itself cannot hold
  // up a frame for ever.
  driver.Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
}

}  // namespace

namespace {

TEST(ApplicationUrl, WithoutAnOpenerTheAddressIsLoggedAndAnOpenerGetsItUntouched) {
  // Declared outside the inner scope because the opener keeps a reference to it and the last check
  // reads it after the first driver is gone.
  std::vector<std::string> opened;
  {
    host::testing::Driver driver;
    EXPECT_FALSE(Application::OpenURL("https://example.com/a?b=c"));
    EXPECT_TRUE(driver.HasLog("OpenURL: https://example.com/a?b=c"));
    EXPECT_EQ(driver.logs().size(), 1u);

    Application::SetURLOpener([&](std::string_view url) {
      // url is only a view, so it is copied into a string that outlasts the call.
      opened.emplace_back(url);
      return true;
    });
    // The space must arrive as it is, neither escaped nor trimmed.
    EXPECT_TRUE(Application::OpenURL("https://example.com/ x"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/ x"});
  }
  // A fresh driver drops the opener: the next test opens nothing.
  host::testing::Driver driver;
  EXPECT_FALSE(Application::OpenURL("mailto:a@b.c"));
  // Still one entry: the opener of the first driver was not called again.
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
