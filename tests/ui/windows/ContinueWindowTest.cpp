// The continue offer by stage, fail count and ad: free up to stage 20, the ad on a first fail when
// one is ready, else the price of its fail count, paid exactly or sent to the shop when short.

#include <gtest/gtest.h>

#include <string>

#include "WindowScene.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "services/AdManager.h"
#include "tests/services/InstantAds.h"
#include "ui/windows/GameContinueWindow.h"

namespace {

struct Offer : brillora_test::WindowScene {
  Offer() {
    WindowTemplates::Register();
    TableDataManager::Instance()->Load_LocalizingTable();
    TableDataManager::Instance()->Load_BuyGold();
    InState(GAMESTATE::ThreeMatch);
    ads = host::GameObject::Create("ads")->AddComponent<AdManager>();
  }
  GameContinueWindow* Open(int stage, int fails, bool ad, int gold) {
    match->m_StageIndex = stage;
    brillora_test::InstantAds(*ads, ui.driver, ad);
    game->m_GameData.MyGold = gold;
    MatchHooks::OpenWindow(FlowWindow::game_continue_window);
    MatchHooks::ContinueSetUI(fails >= 3 ? 2 : fails - 1, fails);
    return manager->GetWindow<GameContinueWindow>(WindowIds::game_continue_window);
  }
  AdManager* ads = nullptr;
};

TEST(ContinueWindowTest, TheOfferFollowsStageFailsAndAd) {
  int row1 = 0, row2 = 0, row3 = 0;
  {
    Offer tables;
    row1 = GameContinueWindow::NeedGold(1), row2 = GameContinueWindow::NeedGold(2), row3 = GameContinueWindow::NeedGold(3);
  }
  ASSERT_GT(row1, 0);
  ASSERT_GT(row2, row1);
  ASSERT_GT(row3, row2);
  enum Pay { Free, Ad, Gold };
  const struct {
    int stage, fails;
    bool ad;
    Pay pay;
    int price;
  } rows[] = {
      {20, 1, false, Free, 0}, {20, 1, true, Free, 0},  {20, 3, false, Free, 0},
      {21, 1, true, Ad, 0},    {21, 1, false, Gold, row1}, {21, 2, true, Gold, row2},
      {21, 2, false, Gold, row2}, {21, 3, false, Gold, row3}, {21, 4, true, Gold, row3},
  };
  for (const auto& row : rows) {
    for (int shortBy : {0, 1}) {
      if (row.pay != Gold && shortBy) continue;
      SCOPED_TRACE("stage " + std::to_string(row.stage) + " fails " + std::to_string(row.fails) + " ad " +
                   std::to_string(row.ad) + " short " + std::to_string(shortBy));
      Offer s;
      const int gold = row.pay == Gold ? row.price - shortBy : 50;
      GameContinueWindow* w = s.Open(row.stage, row.fails, row.ad, gold);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->m_continuGold->activeSelf(), row.pay != Ad);
      EXPECT_EQ(w->m_freeContinue->activeSelf(), row.pay == Ad);
      EXPECT_EQ(w->m_nowgold->transform().parent()->gameObject()->activeSelf(), row.pay == Gold);
      if (row.pay == Free) {
        EXPECT_EQ(w->m_continueGoldLabel->text(), "FREE");
      } else if (row.pay == Gold) {
        EXPECT_EQ(w->continueGold, row.price);
      }
      s.ui.driver.Click(w->transform().Find("Body/Continue")->gameObject());
      brillora_test::AwaitAd(s.ui.driver, [&] { return !s.manager->IsActive(WindowIds::game_continue_window); }, 5);
      s.ui.driver.Advance(1);
      const bool paid = !shortBy;
      EXPECT_EQ(s.manager->IsActive(WindowIds::game_continue_window), !paid);
      EXPECT_EQ(s.game->m_GameData.MyGold, row.pay == Gold && paid ? 0 : gold);
      if (row.pay == Gold && paid) {
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), 0);
      }
    }
  }
}

TEST(ContinueWindowTest, TheGoldLabelsGroupThousands) {
  Offer s;
  GameContinueWindow* w = s.Open(30, 2, false, 1234567);
  EXPECT_EQ(w->m_nowgold->text(), "1,234,567");
  EXPECT_EQ(GameContinueWindow::NeedGold(7), GameContinueWindow::NeedGold(3));
  ASSERT_EQ(w->continueGold, 1300);  // the table's second continue
  EXPECT_EQ(w->m_continueGoldLabel->text(), "1,300");
}

}  // namespace
