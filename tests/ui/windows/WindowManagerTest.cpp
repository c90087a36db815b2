// The window manager: depths, the dimmer, re-opening, re-entrant close actions, refused templates,
// the back key, the resume rule and closes that wait for their animation.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WindowScene.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/io/PreferenceStore.h"
#include "host/core/Application.h"
#include "host/core/Templates.h"
#include "host/view/Animator.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIPanel.h"
#include "services/AdManager.h"
#include "ui/windows/CloseAnimations.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/WindowLook.h"

namespace {

using brillora_test::WindowScene;

// A window that counts what the manager asks of it.
struct TestWindow : BackBaseWindow {
  int inits = 0, backs = 0;
  void OnInit() override { ++inits; }
  void BackButtonClick() override {
    ++backs;
    Close();
  }
};

host::UIPanel* InnerPanel(BaseWindow* w) {
  return w->transform().Find("Inner")->gameObject()->GetComponent<host::UIPanel>();
}

// A window template: its own panel at 0 and an inner one at 3; with `animated`, a close clip
// that leaves upwards and raises its end event after 0.2 s.
void Register(WindowIds id, bool animated = false) {
  host::Templates::Register(WindowTemplatePath(id), [animated](host::GameObject& root) {
    root.AddComponent<host::UIPanel>();
    WindowLook::Child(&root, "Body");
    WindowLook::Child(&root, "Inner")->AddComponent<host::UIPanel>()->SetDepth(3);
    root.AddComponent<TestWindow>();
    if (animated) {
      WindowLook::CloseClip(&root, "TO_TOP", "Popup_pop", {0, 500, 0});
      root.AddComponent<Child>();
    }
  });
}

constexpr WindowIds A = WindowIds::one_button_window, B = WindowIds::notice_window, C = WindowIds::rate_window;

struct Windows : WindowScene {
  Windows() {
    for (WindowIds id : {A, B, C, WindowIds::game_quit_window, WindowIds::pause_window}) Register(id);
  }
  TestWindow* Open(WindowIds id) { return manager->Open<TestWindow>(id); }
  int dimmerDepth() const { return manager->m_background->GetComponent<host::UIPanel>()->depth(); }
  bool dimmerShown() const { return manager->m_background->activeSelf(); }
  std::vector<BaseWindow*> stack() const {
    std::vector<BaseWindow*> out;
    for (const auto& r : manager->m_backWindowList) out.push_back(r.get());
    return out;
  }
};

TEST(WindowManagerTest, DepthsGrowWhileWindowsStayOpenAndTheDimmerSitsBelowTheTop) {
  Windows s;
  TestWindow* a = s.Open(A);
  TestWindow* b = s.Open(B);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Depth(), 10);
  EXPECT_EQ(b->Depth(), 20);
  s.manager->Close(A);
  TestWindow* c = s.Open(C);
  EXPECT_EQ(c->Depth(), 30);
  // The whole window is lifted: its own panel and the inner one keep their order.
  EXPECT_EQ(c->GetComponent<host::UIPanel>()->depth(), 30);
  EXPECT_EQ(InnerPanel(c)->depth(), 33);
  EXPECT_TRUE(s.dimmerShown());
  EXPECT_EQ(s.dimmerDepth(), 29);
  EXPECT_EQ(s.stack(), (std::vector<BaseWindow*>{b, c}));
  EXPECT_FALSE(s.manager->IsActive(A));
  EXPECT_TRUE(s.manager->IsActive(C));
  EXPECT_EQ(s.popups(), 4);

  // Re-opening A: built once, put back on top with the highest depth plus 10.
  EXPECT_EQ(s.Open(A), a);
  EXPECT_EQ(a->Depth(), 40);
  EXPECT_EQ(InnerPanel(a)->depth(), 43);
  EXPECT_EQ(s.dimmerDepth(), 39);

  s.manager->Close(C);
  s.manager->Close(B);
  s.manager->Close(A);
  EXPECT_FALSE(s.dimmerShown());
  EXPECT_EQ(s.dimmerDepth(), 10);
  // An id never loaded, and none: nothing happens.
  const int popups = s.popups();
  s.manager->Close(WindowIds::shop_window);
  s.manager->Close(static_cast<BaseWindow*>(nullptr));
  EXPECT_EQ(s.popups(), popups);
}

TEST(WindowManagerTest, ReopeningAnOpenWindowRunsOnInitAgainButNotItsOpenCall) {
  Windows s;
  TestWindow* a = s.Open(A);
  s.Open(B);
  s.manager->Close(A);
  int opened = 0;
  a->OpenCall = [&] { ++opened; };
  s.Open(A);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(a->OpenCall);
  a->OpenCall = [&] { ++opened; };
  s.Open(A);  // already open
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(a->inits, 3);
  EXPECT_EQ(a->Depth(), 30);  // on top already: B's 20 plus 10
  EXPECT_EQ(s.popups(), 5);
}

TEST(WindowManagerTest, ACloseActionRunsOnceAndWhatItOpensStacksAboveTheClosingWindow) {
  Windows s;
  TestWindow* a = s.Open(A);
  int runs = 0;
  TestWindow* b = nullptr;
  a->CloseCall = [&] {
    ++runs;
    b = s.Open(B);
    s.manager->Close(A);  // cleared before it ran: no second run
  };
  s.manager->Close(A);
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Depth(), 20);  // A was still in the stack at 10
  EXPECT_EQ(s.stack(), std::vector<BaseWindow*>{b});
  EXPECT_EQ(s.dimmerDepth(), 19);

  // The same while every window closes at once: the walk is over a copy, the new window stays.
  b->CloseCall = [&] { s.Open(C); };
  s.manager->CloseAll();
  EXPECT_FALSE(s.manager->IsActive(B));
  EXPECT_TRUE(s.manager->IsActive(C));
  EXPECT_EQ(s.dimmerDepth(), s.manager->GetWindow(C)->Depth() - 1);
}

TEST(WindowManagerTest, AWindowThatCannotBeBuiltOpensNothing) {
  struct Case {
    const char* name;
    WindowIds id;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"no template", WindowIds::shop_window, "window ui/shop_window: no template"},
      {"no window component", WindowIds::shop_window2, "window ui/shop_window2: the template has no window component"},
      {"outside the ids", static_cast<WindowIds>(99), "window 99: no such window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Windows s;
    host::Templates::Register("ui/shop_window2", [](host::GameObject& root) { root.AddComponent<host::UIPanel>(); });
    TestWindow* a = s.Open(A);
    const int popups = s.popups();
    s.ui.driver.ClearLogs();
    EXPECT_EQ(s.manager->Open(c.id), nullptr);
    EXPECT_EQ(s.popups(), popups);
    EXPECT_EQ(s.stack(), std::vector<BaseWindow*>{a});
    EXPECT_EQ(s.manager->GetWindow(c.id), nullptr);
    ASSERT_EQ(s.ui.driver.logs().size(), 1u);
    EXPECT_EQ(s.ui.driver.logs()[0].message, c.line);
    s.ui.driver.Step();
    // The copy without a window component is gone; the root holds only A.
    EXPECT_EQ(s.manager->m_windowRoot->transform().childCount(), 1);
  }
}

TEST(WindowManagerTest, TheBackKeyGoesToTheTopLiveWindowOrOpensByState) {
  struct Case {
    const char* name;
    GAMESTATE state;
    const char* stack;  // windows open, bottom first: 'a' live, 'i' made inactive, 'x' destroyed
    StepType step;
    bool switching;
    MatchState match;
    const char* want;  // "a0".."a1": the back press of that entry; "pause", "quit" or "none"
  };
  const std::vector<Case> cases = {
      {"top window", GAMESTATE::WorldMap, "aa", StepType::Wait, false, MatchState::Playing, "a1"},
      {"inactive top dropped", GAMESTATE::WorldMap, "ai", StepType::Wait, false, MatchState::Playing, "a0"},
      {"destroyed top dropped", GAMESTATE::WorldMap, "ax", StepType::Wait, false, MatchState::Playing, "a0"},
      {"only dead entries", GAMESTATE::WorldMap, "xi", StepType::Wait, false, MatchState::Playing, "none"},
      {"title, empty", GAMESTATE::Main, "", StepType::Wait, false, MatchState::Playing, "quit"},
      {"map, empty", GAMESTATE::WorldMap, "", StepType::Wait, false, MatchState::Playing, "quit"},
      {"play waiting", GAMESTATE::ThreeMatch, "", StepType::Wait, false, MatchState::Playing, "pause"},
      {"play swapping", GAMESTATE::ThreeMatch, "", StepType::Wait, true, MatchState::Playing, "none"},
      {"play matching", GAMESTATE::ThreeMatch, "", StepType::Matching, false, MatchState::Playing, "none"},
      {"cleared, still moving", GAMESTATE::ThreeMatch, "", StepType::Matching, true, MatchState::GameClear, "pause"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Windows s;
    s.InState(c.state);
    s.match->m_StepType = c.step;
    s.match->isSwitching = c.switching;
    s.match->m_MatchState = c.match;
    std::vector<TestWindow*> open;
    const WindowIds ids[] = {A, B};
    for (int i = 0; c.stack[i]; ++i) open.push_back(s.Open(ids[i]));
    for (int i = 0; c.stack[i]; ++i) {
      if (c.stack[i] == 'i') open[i]->gameObject()->SetActive(false);
      if (c.stack[i] == 'x') host::Object::Destroy(open[i]->gameObject());
    }
    s.ui.driver.Step();
    s.Back();
    const std::string want = c.want;
    for (int i = 0; c.stack[i]; ++i) {
      if (c.stack[i] != 'a') continue;
      EXPECT_EQ(open[i]->backs, want == "a" + std::to_string(i) ? 1 : 0) << i;
    }
    EXPECT_EQ(s.manager->IsActive(WindowIds::pause_window), want == "pause");
    EXPECT_EQ(s.manager->IsActive(WindowIds::game_quit_window), want == "quit");
    if (want == "none" && c.stack[0]) {
      // The dead entries are gone; the next press acts on the empty stack.
      EXPECT_TRUE(s.stack().empty());
      s.Back();
      EXPECT_TRUE(s.manager->IsActive(WindowIds::game_quit_window));
    }
  }
}

TEST(WindowManagerTest, TheBackKeyWaitsForTouchAndSkipsATutorial) {
  Windows s;
  s.InState(GAMESTATE::WorldMap);
  s.game->SetIsTouch(false);
  s.Back();
  EXPECT_FALSE(s.manager->IsActive(WindowIds::game_quit_window));
  s.game->SetIsTouch(true);
  int skips = 0;
  WindowManager::TutorialSkip = [&] { ++skips; };
  MatchHooks::IsTutorial = [] { return true; };
  s.Back();
  EXPECT_EQ(skips, 1);
  EXPECT_FALSE(s.manager->IsActive(WindowIds::game_quit_window));
  WindowManager::TutorialSkip = {};
}

TEST(WindowManagerTest, AResumeDuringAnAdLeavesThePauseForTheNextResume) {
  Windows s;
  s.InState(GAMESTATE::ThreeMatch);
  s.match->m_MatchState = MatchState::Playing;
  s.ui.driver.Pause(true);
  AdManager::Instance()->IsShowAd = true;
  s.ui.driver.Pause(false);
  s.ui.driver.Step();
  EXPECT_TRUE(s.manager->isPause);
  EXPECT_FALSE(s.manager->IsActive(WindowIds::pause_window));
  AdManager::Instance()->IsShowAd = false;
  // The host's next resume notice (the ad's own close resumes the app again).
  s.manager->OnPause(false);
  EXPECT_FALSE(s.manager->isPause);
  EXPECT_TRUE(s.manager->IsActive(WindowIds::pause_window));

  // On the map, or over an open window, a resume opens nothing.
  s.manager->CloseAll();
  s.root->m_GameState = GAMESTATE::WorldMap;
  s.ui.driver.Pause(true);
  s.ui.driver.Pause(false);
  s.ui.driver.Step();
  EXPECT_FALSE(s.manager->IsActive(WindowIds::pause_window));
}

TEST(WindowManagerTest, ACloseWithAnAnimationWaitsForItsEndEvent) {
  Windows s;
  Register(A, true);
  TestWindow* a = s.Open(A);
  int closed = 0;
  a->CloseCall = [&] { ++closed; };
  s.ui.driver.Step();
  a->Close();
  a->Close();  // a second press while it leaves adds nothing
  s.ui.driver.Advance(0.1f);
  EXPECT_TRUE(s.manager->IsActive(A));
  EXPECT_EQ(closed, 0);
  s.ui.driver.Advance(0.2f);
  EXPECT_FALSE(s.manager->IsActive(A));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(s.popups(), 2);  // open and one close
  EXPECT_FALSE(a->GetComponent<host::Animator>()->GetBool("TO_TOP"));

  // Shown again, the window stands where it stood before it left.
  s.Open(A);
  s.ui.driver.Step();
  EXPECT_EQ(a->transform().Find("Body")->localPosition().y, 0);
  EXPECT_EQ(a->transform().Find("Body")->localScale().x, 1);
}

}  // namespace

namespace {

TEST(WindowManagerTest, ARefusedSaveShowsOneNoticeARunAndPlayGoesOn) {
  Windows s;
  WindowTemplates::Register();
  TableDataManager::Instance()->Load_LocalizingTable();
  // A folder where the preference file belongs: the store reads nothing and refuses every save.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("brillora-refused-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "preferences.dat");
  host::PreferenceStore::Install(std::make_unique<host::FilePreferenceStore>(dir / "preferences.dat"));
  SecurityPlayerPrefs::SetInt("MyGold", 5);
  SecurityPlayerPrefs::Save();
  EXPECT_FALSE(s.manager->IsActive(WindowIds::notice_window));  // at the next frame
  s.ui.driver.Step();
  auto* notice = s.manager->GetWindow<NoticeWindow>(WindowIds::notice_window);
  ASSERT_TRUE(notice && s.manager->IsActive(WindowIds::notice_window));
  EXPECT_EQ(notice->m_noticeTxt->text(), TableDataManager::Instance()->GetLocalizeText(620));
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), 5);  // play goes on with what it had
  notice->ButtonClick();
  s.ui.driver.Advance(0.5f);
  SecurityPlayerPrefs::Save();
  s.ui.driver.Step();
  EXPECT_FALSE(s.manager->IsActive(WindowIds::notice_window));
  host::PreferenceStore::Install(std::make_unique<host::PreferenceStore>());
  std::filesystem::remove_all(dir);
}

}  // namespace
