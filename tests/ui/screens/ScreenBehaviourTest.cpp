// The consent panel, the loading overlay and the map's menu actions, pressed as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/Templates.h"
#include "tests/ui/map/MapScene.h"
#include "ui/screens/Agreement.h"
#include "ui/screens/Loading.h"
#include "ui/screens/MenuManager.h"
#include "ui/screens/ScreenBuilder.h"
#include "ui/windows/WindowManager.h"

namespace {

using brillora_test::MapScene;

host::GameObject* Child(host::GameObject* root, const char* path) { return root->transform().Find(path)->gameObject(); }

TEST(ScreenBehaviourTest, ContinueUncoversOnlyWhileBothBoxesAreTicked) {
  const struct {
    std::vector<const char*> ticks;
    bool covered;
  } cases[] = {
      {{}, true},
      {{"Privacy"}, true},
      {{"Privacy", "Privacy"}, true},
      {{"Service", "Privacy"}, false},
      // Un-ticking covers Continue again.
      {{"Privacy", "Service", "Service"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ticks));
    MapScene scene(0);
    host::GameObject* panel = ScreenBuilder::BuildAgreement(scene.uiRoot);
    Agreement* agreement = panel->GetComponent<Agreement>();
    int done = 0;
    agreement->Init([&done] { ++done; });
    scene.driver.Step();
    ASSERT_TRUE(panel->activeSelf());
    for (const char* box : c.ticks) scene.driver.Click(Child(panel, box));
    EXPECT_EQ(agreement->ButtonCover->activeSelf(), c.covered);
    scene.driver.Click(Child(panel, "Continue"));
    EXPECT_EQ(done, c.covered ? 0 : 1);
    EXPECT_EQ(panel->activeSelf(), c.covered);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("GamePlayAgreement", 0), c.covered ? 0 : 1);
  }
}

TEST(ScreenBehaviourTest, AfterConsentTheActionRunsAtOnceAndThePanelNeverShows) {
  MapScene scene(0);
  SecurityPlayerPrefs::SetInt("GamePlayAgreement", 1);
  host::GameObject* panel = ScreenBuilder::BuildAgreement(scene.uiRoot);
  int done = 0;
  panel->GetComponent<Agreement>()->Init([&done] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(panel->activeSelf());
}

TEST(ScreenBehaviourTest, TheLoadingOverlayShowsItsSpinnerAndLogsEachChange) {
  MapScene scene(0);
  host::GameObject* root = ScreenBuilder::BuildLoading(scene.uiRoot);
  Loading* loading = root->GetComponent<Loading>();
  scene.driver.Step();
  EXPECT_FALSE(loading->root->activeSelf()) << "hidden when it first runs";
  loading->loading1->SetActive(false);
  loading->SetShow(true, Loading::LoadingType::Icon);
  EXPECT_TRUE(loading->root->activeSelf());
  EXPECT_TRUE(loading->loading1->activeSelf());
  EXPECT_TRUE(scene.driver.HasLog("Loading Set : True"));
  loading->SetShow(false);
  EXPECT_FALSE(loading->root->activeSelf());
  EXPECT_TRUE(loading->loading1->activeSelf()) << "the spinner keeps its own state";
  EXPECT_TRUE(scene.driver.HasLog("Loading Set : False"));
}

TEST(ScreenBehaviourTest, TheNotificationSwitchFlipsOnlyZeroAndOne) {
  const struct {
    int stored, after;
    bool sound;
  } cases[] = {{0, 1, true}, {1, 0, true}, {2, 2, false}, {-1, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    MapScene scene(0);
    scene.game->m_GameData.Notification = c.stored;
    scene.mapRoot->GetComponent<MenuManager>()->NotificationSetting();
    EXPECT_EQ(scene.game->m_GameData.Notification, c.after);
    EXPECT_EQ(scene.Plays("button_click"), c.sound ? 1 : 0);
    if (c.sound) {
      EXPECT_EQ(SecurityPlayerPrefs::GetInt("notification", -9), c.after);
    }
  }
}

// With input off the menu's buttons open nothing, except Quit.
TEST(ScreenBehaviourTest, TheMenuActsOnlyWhileInputIsOnButQuitAlways) {
  MapScene scene(0);
  WindowManager& windows = *WindowManager::Instance();
  host::GameObject* menu = Child(scene.mapRoot, "Menu");
  // Only buttons whose window the game has are shown.
  const std::pair<const char*, const char*> buttons[] = {
      {"Shop", "ui/shop_window"}, {"Settings", "ui/option_window"}, {"Quit", "ui/game_quit_window"}};
  for (const auto& [name, window] : buttons)
    EXPECT_EQ(Child(menu, name)->activeSelf(), host::Templates::Get(window) != nullptr) << name;
  EXPECT_TRUE(Child(menu, "Quit")->activeSelf());
  scene.game->SetIsTouch(false);
  scene.mapRoot->GetComponent<MenuManager>()->ShareClick();
  EXPECT_FALSE(windows.IsActive(WindowIds::shar_window));
  scene.driver.Click(Child(menu, "Quit"));
  EXPECT_TRUE(windows.IsActive(WindowIds::game_quit_window));
  windows.CloseAll();
  scene.game->SetIsTouch(true);
  scene.mapRoot->GetComponent<MenuManager>()->ShareClick();
  EXPECT_TRUE(windows.IsActive(WindowIds::shar_window));
}

}  // namespace

namespace {

// Under a notch (the safe area 60 pixels short at the top) the map's heads-up moves down by the
// inset; on the desktop's whole-window safe area it stays.
TEST(ScreenBehaviourTest, TheMapsHeadsUpKeepsClearOfANotch) {
  for (int inset : {0, 60}) {
    SCOPED_TRACE(inset);
    MapScene scene(0, 2, [inset](host::testing::Driver& driver) {
      if (inset) driver.SetSafeArea({0, 0, 540, static_cast<float>(960 - inset)});
    });
    const float y = Child(scene.mapRoot, "Top")->transform().localPosition().y;
    EXPECT_NEAR(y, -1136.f / 960.f * static_cast<float>(inset), 0.01f);
  }
}

}  // namespace
