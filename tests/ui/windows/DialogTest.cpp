// The dialogs on their own templates: counts and titles of the offers, accepts that run once,
// the back key on each kind, the notice's confirm, the how-to-play pages.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WindowScene.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "host/core/Application.h"
#include "ui/windows/GameQuitWindow.h"
#include "ui/windows/GameinfoWindow.h"
#include "ui/windows/RateWindow.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/OneButtonWindow.h"

namespace {

using brillora_test::WindowScene;

struct Dialogs : WindowScene {
  Dialogs() {
    WindowTemplates::Register();
    TableDataManager::Instance()->Load_LocalizingTable();
  }
  // Lets a close animation finish.
  void Settle() { ui.driver.Advance(0.5f); }
  std::string Text(const host::Ref<host::UILabel>& l) const { return l ? l->text() : "<none>"; }
};

TEST(DialogTest, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(Dialogs&)> run;
  };
  const std::vector<Case> cases = {
      {"count -1 shows no count, 0 shows +0, title -1 no title",
       [](Dialogs& s) {
         auto* w = s.manager->Open<OneButtonWindow>(WindowIds::one_button_window);
         w->SetUI(-1, 289, -1, "gold_02", nullptr, true, true);
         EXPECT_EQ(s.Text(w->m_titleText), "");
         EXPECT_EQ(s.Text(w->m_noticeText), TableDataManager::Instance()->GetLocalizeText(289));
         EXPECT_EQ(s.Text(w->m_countText), "");
         w->SetUI(288, -1, 0, "gold_02", nullptr, true, true);
         EXPECT_EQ(s.Text(w->m_countText), "+0");
         EXPECT_EQ(s.Text(w->m_noticeText), "");
         EXPECT_EQ(s.Text(w->m_titleText), TableDataManager::Instance()->GetLocalizeText(288));
       }},
      {"accept pressed twice runs once",
       [](Dialogs& s) {
         auto* w = s.manager->Open<OneButtonWindow>(WindowIds::one_button_window);
         int runs = 0;
         w->SetUI(18, -1, 5, "gold_02", [&] { ++runs; }, false, false);
         s.ui.driver.Step();
         host::GameObject* ok = w->transform().Find("Body/OK")->gameObject();
         s.ui.driver.Click(ok);
         s.ui.driver.Click(ok);  // still on screen while it leaves
         s.Settle();
         EXPECT_EQ(runs, 1);
         EXPECT_FALSE(s.manager->IsActive(WindowIds::one_button_window));
       }},
      {"back key without a close button accepts, with one only closes",
       [](Dialogs& s) {
         auto* w = s.manager->Open<OneButtonWindow>(WindowIds::one_button_window);
         int runs = 0;
         w->SetUI(18, -1, 5, "gold_02", [&] { ++runs; }, false, false);
         EXPECT_FALSE(w->m_ExitObj->activeSelf());
         s.Back();
         s.Settle();
         EXPECT_EQ(runs, 1);
         s.manager->Open(WindowIds::one_button_window);
         w->SetUI(18, -1, 5, "gold_02", [&] { ++runs; }, true, false);
         s.Back();
         s.Settle();
         EXPECT_EQ(runs, 1);
         EXPECT_FALSE(s.manager->IsActive(WindowIds::one_button_window));
       }},
      {"two buttons: the second button and the back key run the close action only",
       [](Dialogs& s) {
         auto* w = s.manager->Open<TwoButtonWindow>(WindowIds::two_button_window);
         int accepts = 0, closes = 0;
         w->SetUI(288, 289, 100, "gold_02", [&] { ++accepts; }, [&] { ++closes; }, true, true);
         s.Back();
         s.Settle();
         EXPECT_EQ(accepts, 0);
         EXPECT_EQ(closes, 1);
         EXPECT_FALSE(w->m_oKButtonAction);
       }},
      {"doubled offer of 50 shows +50 and +100; its back key accepts",
       [](Dialogs& s) {
         auto* w = s.manager->Open<TwoButtonWindow2>(WindowIds::two_button_window2);
         int accepts = 0, closes = 0;
         w->SetUI(288, 289, 50, "item_01", [&] { ++accepts; }, [&] { ++closes; }, false, true);
         EXPECT_EQ(s.Text(w->m_countText), "+50");
         EXPECT_EQ(s.Text(w->m_countText2), "+100");
         EXPECT_EQ(w->m_imageSprite2->spriteName(), "item_01");
         s.Back();
         s.Settle();
         EXPECT_EQ(accepts, 1);
         EXPECT_EQ(closes, 0);
       }},
      {"a notice confirms once, closing first, and what it opens stacks on top",
       [](Dialogs& s) {
         auto* w = s.manager->Open<NoticeWindow>(WindowIds::notice_window);
         int runs = 0;
         BaseWindow* opened = nullptr;
         w->notice_setting("Saved.", [&] {
           ++runs;
           opened = s.manager->Open(WindowIds::one_button_window);
         });
         EXPECT_EQ(s.Text(w->m_titleTtxt), TableDataManager::Instance()->GetLocalizeText(190));
         EXPECT_EQ(s.Text(w->m_noticeTxt), "Saved.");
         s.ui.driver.Step();
         host::GameObject* ok = w->transform().Find("Body/OK")->gameObject();
         s.ui.driver.Click(ok);
         s.ui.driver.Click(ok);
         s.Settle();
         EXPECT_EQ(runs, 1);
         ASSERT_TRUE(opened);
         EXPECT_GT(opened->Depth(), w->Depth());
         EXPECT_FALSE(s.manager->IsActive(WindowIds::notice_window));
         EXPECT_TRUE(s.manager->IsActive(WindowIds::one_button_window));
       }},
      {"big notice check mark stores the skip date and clears it",
       [](Dialogs& s) {
         auto* w = s.manager->Open<BigNoticeWindow>(WindowIds::big_notice_window);
         EXPECT_FALSE(w->check->gameObject()->activeSelf());
         w->CheckBtn();
         EXPECT_TRUE(w->check->gameObject()->activeSelf());
         EXPECT_EQ(SecurityPlayerPrefs::GetString("notice_skip").size(), 19u);  // 2026-12-31T10:00:00
         w->CheckBtn();
         EXPECT_EQ(SecurityPlayerPrefs::GetString("notice_skip"), "");
       }},
      {"rating records it for good; closing only for this run; no store page logs",
       [](Dialogs& s) {
         s.InState(GAMESTATE::WorldMap);
         auto* w = s.manager->Open<RateWindow>(WindowIds::rate_window);
         EXPECT_EQ(s.Text(w->m_btnTxt), TableDataManager::Instance()->GetLocalizeText(7));
         w->ExitClick();
         EXPECT_TRUE(s.game->m_GameData.RateRecodeChk);
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("raterecodechk"), 0);
         s.game->m_GameData.RateRecodeChk = false;
         s.manager->Open(WindowIds::rate_window);
         s.ui.driver.ClearLogs();
         w->moveToRate();
         EXPECT_TRUE(s.game->m_GameData.RateRecodeChk);
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("raterecodechk"), 1);
         EXPECT_EQ(SecurityPlayerPrefs::GetInt("ratestageindex"), -1);
         ASSERT_EQ(s.ui.driver.logs().size(), 1u);
         EXPECT_EQ(s.ui.driver.logs()[0].message, "Rate: no store page set (setting \"store_page\")");
       }},
      {"quit asks the app to end; keep playing only closes",
       [](Dialogs& s) {
         auto* w = s.manager->Open<GameQuitWindow>(WindowIds::game_quit_window);
         w->KeepPlay();
         EXPECT_FALSE(s.manager->IsActive(WindowIds::game_quit_window));
         EXPECT_FALSE(host::Application::quitRequested());
         s.manager->Open(WindowIds::game_quit_window);
         w->GameQuit();
         EXPECT_TRUE(host::Application::quitRequested());
       }},
      {"how to play with three pages counts 1/3, 2/3, 3/3, then closes",
       [](Dialogs& s) {
         auto* w = s.manager->Open<GameinfoWindow>(WindowIds::game_info_window);
         w->m_infoPage.resize(3);
         w->infoTextIndexs.resize(3);
         s.manager->Open(WindowIds::game_info_window);
         std::vector<std::string> labels{s.Text(w->m_nowPageLabel)};
         EXPECT_EQ(w->m_infoPage[0]->GetComponentInChildren<host::UILabel>()->text(),
                   TableDataManager::Instance()->GetLocalizeText(400));
         for (int i = 0; i < 3; ++i) {
           w->NextPage();
           labels.push_back(s.Text(w->m_nowPageLabel));
         }
         s.Settle();
         EXPECT_EQ(labels, (std::vector<std::string>{"1/3", "2/3", "3/3", "3/3"}));
         EXPECT_TRUE(w->m_infoPage[2]->activeSelf());
         EXPECT_FALSE(w->m_infoPage[1]->activeSelf());
         EXPECT_FALSE(s.manager->IsActive(WindowIds::game_info_window));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialogs s;
    c.run(s);
  }
}

}  // namespace
