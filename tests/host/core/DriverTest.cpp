// The test driver: each driver starts from the same clean host, whatever the one before it left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/core/Application.h"
#include "host/core/Component.h"
#include "host/core/Frame.h"
#include "host/core/GameObject.h"
#include "host/core/SceneManager.h"
#include "host/core/Templates.h"
#include "host/testing/Driver.h"

using namespace host;

namespace {

TEST(DriverTest, WhatATestRegistersOrHooksIsGoneForTheNext) {
  // Registered while no driver exists, so it belongs to the state that each driver restores when
  // it goes.
  const Template* kept = Templates::Register("driver-test/kept", [](GameObject& root) { root.SetTag("first"); });
  int rendered = 0;
  {
    host::testing::Driver driver;
    Templates::Register("driver-test/window", [](GameObject&) {});
    Templates::Register("driver-test/kept", [](GameObject& root) { root.SetTag("replaced"); });
    SceneManager::RegisterScene("DriverTestScene", [] {});
    AudioClips::Register("driver-test-pop", 0.5f);
    Frame::SetRenderHook([&rendered] { ++rendered; });
    // One frame with the hook set brings rendered to 1. If the hook outlived this block, the
    // second driver's Step would make it 2.
    driver.Step();
  }
  host::testing::Driver driver;
  EXPECT_EQ(Templates::Get("driver-test/window"), nullptr);
  EXPECT_FALSE(SceneManager::HasScene("DriverTestScene"));
  EXPECT_EQ(AudioClips::Get("driver-test-pop"), nullptr);
  driver.Step();
  EXPECT_EQ(rendered, 1) << "the render hook went with its driver";
  // Registered before the first driver: still there, with its own builder.
  EXPECT_EQ(Templates::Get("driver-test/kept"), kept);
  // The pointer alone can't tell which builder the template holds, because registering a name
  // again returns the same template. The tag can: "replaced" would mean the first driver's change
  // had stayed.
  EXPECT_EQ(Instantiate(kept)->tag(), "first");
}

TEST(DriverTest, SetsTheSystemLanguage) {
  const char* const names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // An unset variable is kept as nullopt, apart from one that is set but empty, so that the
    // restore below can unset it again.
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
  }
  {
    host::testing::Driver driver;
    EXPECT_EQ(Application::systemLanguage(), "en");
    driver.SetLanguage("ko");
    EXPECT_EQ(Application::systemLanguage(), "ko");
  }
  // Without a driver the system's own setting counts.
  struct Case {
    const char* locale;
    // The encoding suffix is dropped in both cases that have one. The region is dropped for Korean
    // but kept for zh_TW, and the plain C locale counts as English.
    const char* code;
  } cases[] = {{"ko_KR.UTF-8", "ko"}, {"zh_TW.UTF-8", "zh_TW"}, {"de", "de"}, {"C", "en"}};
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");
  for (const Case& c : cases) {
    ::setenv("LANGUAGE", c.locale, 1);
    EXPECT_EQ(Application::systemLanguage(), c.code) << c.locale;
  }
  // The environment belongs to the whole process, so values left behind would reach the tests that
  // run after this one.
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i]) {
      ::setenv(names[i], saved[i]->c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }
}

}  // namespace
