// The gold shop and the coin bank: the count-up steps, the grid by hot time, buying through the
// store with its reactions, the leave-shop offer, the board's input while shown in play, and the
// bank at and below full.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "WindowScene.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "host/clients/ClientSwitches.h"
#include "host/clients/StoreClient.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "ui/windows/BankShopWindow.h"
#include "ui/windows/GoldCountUp.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/OneButtonWindow.h"
#include "ui/windows/ShopItem.h"
#include "ui/windows/ShopWindow.h"

namespace {

using brillora_test::WindowScene;
using namespace std::chrono;

struct Shop : WindowScene {
  explicit Shop(int hour = 8) {
    // Hour 9 means 09:59, a minute before hot time.
    const auto at = sys_days{2026y / 3 / 4} + (hour == 9 ? hours(9) + minutes(59) : hours(hour));
    ui.driver.SetWallClock(system_clock::time_point(at));
    host::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    WindowTemplates::Register();
    TableDataManager* tables = TableDataManager::Instance();
    tables->m_LocalizingData.clear();
    tables->Load_LocalizingTable();
    tables->LocalTextSetting("en");
    tables->m_ShopList.clear();
    tables->Load_Shop();
    InState(GAMESTATE::WorldMap);
    game->m_GameData.MyItemCnt = {1, 2, 3};
    ShopWindow::ClearBuySuccess();
  }
  ShopWindow* Open() { return manager->Open<ShopWindow>(WindowIds::shop_window); }
};

TEST(ShopWindowTest, CountUpStepsAndTheCountedLabel) {
  const struct {
    int added, step;
  } steps[] = {{99, 20},     {100, 50},     {499, 50},       {500, 200},       {5000, 200},
               {5001, 1000}, {49999, 1000}, {50000, 10000},  {499999, 10000},  {500000, 50000}};
  for (const auto& c : steps) EXPECT_EQ(GoldCountUp::Step(c.added), c.step) << c.added;
  EXPECT_EQ(GoldCountUp::N0(1234567), "1,234,567");
  EXPECT_EQ(GoldCountUp::N0(999), "999");

  Shop s;
  s.game->m_GameData.MyGold = 1000;
  ShopWindow* w = s.Open();
  const host::Color colour = w->m_nowGold->color();
  w->GoldSetting(150);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), 1150);
  EXPECT_EQ(w->m_nowGold->fontSize(), 40);
  for (const char* shown : {"1,050", "1,100", "1,150"}) {
    s.ui.driver.Step();
    EXPECT_EQ(w->m_nowGold->text(), shown);
    EXPECT_EQ(w->m_nowGold->fontSize(), 40);
  }
  s.ui.driver.Step();
  EXPECT_EQ(w->m_nowGold->text(), "1,150");
  EXPECT_EQ(w->m_nowGold->fontSize(), 30);
  EXPECT_EQ(w->m_nowGold->color(), colour);
}

TEST(ShopWindowTest, TheGridShowsSaleAmountsOnlyDuringHotTime) {
  for (const bool hot : {false, true}) {
    SCOPED_TRACE(hot ? "10:00" : "09:59");
    Shop s(hot ? 10 : 9);
    ASSERT_EQ(TimeManager::Instance()->IsHotTime(), hot);
    ShopWindow* w = s.Open();
    ASSERT_EQ(w->m_grid.size(), 9u);
    // Packages first: rows 8, 9, 10.
    EXPECT_EQ(w->m_grid[0]->itemindex, 8);
    EXPECT_EQ(w->m_grid[2]->paylabel->text(), "$19.99");
    const ShopItem& first = *w->m_grid[3];
    EXPECT_EQ(first.itemindex, 0);
    EXPECT_EQ(first.paylabel->text(), "$0.99");
    EXPECT_EQ(first.shopsale->activeSelf(), hot);
    EXPECT_EQ(first.goldlabel->gameObject()->activeSelf(), !hot);
    if (hot) {
      EXPECT_EQ(first.beforesalegold->text(), "1,000");
      EXPECT_EQ(first.salegold->text(), "1,200");
    } else {
      EXPECT_EQ(first.goldlabel->text(), "1,000");
    }
    // Badges: row 2 most popular, row 5 best value.
    EXPECT_TRUE(w->m_grid[5]->mostpopular->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_grid[5]->bestvalue->gameObject()->activeSelf());
    EXPECT_TRUE(w->m_grid[8]->bestvalue->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_grid[3]->mostpopular->gameObject()->activeSelf());
  }
}

TEST(ShopWindowTest, BuyingHandsTheRowToTheStoreAndItsReactionRunsOnce) {
  Shop s;
  ShopWindow* w = s.Open();
  s.game->m_GameData.ShopCloseAD = true;
  int bought = -1;
  host::StoreClient::SetListener([&](int kind, host::StoreClient::Outcome o) {
    bought = kind;
    if (o == host::StoreClient::Outcome::Purchased)
      ShopWindow::RunBuySuccess();
    else
      ShopWindow::ClearBuySuccess();
  });
  s.ui.driver.Click(w->m_grid[4]->m_button->gameObject());
  s.ui.driver.Step();
  EXPECT_EQ(bought, 2);
  EXPECT_TRUE(s.manager->IsActive(WindowIds::shop_window));
  EXPECT_FALSE(s.game->m_GameData.ShopCloseAD);
  EXPECT_TRUE(ShopWindow::BuySuccessCall.empty());

  // A cancelled slot buy, then a bank buy: only the bank's reaction runs.
  host::ClientSwitches::Set("buy-cancelled");
  s.ui.driver.Click(w->m_grid[3]->m_button->gameObject());
  s.ui.driver.Step();
  host::ClientSwitches::Set("buy-cancelled", false);
  EXPECT_TRUE(ShopWindow::BuySuccessCall.empty());
  s.game->m_GameData.MyBank = 3000;
  auto* bank = s.manager->Open<BankShopWindow>(WindowIds::bank_shop_window);
  s.ui.driver.Step();
  s.ui.driver.Click(bank->transform().Find("Body/Buy")->gameObject());
  EXPECT_EQ(TableDataManager::Instance()->m_ShopList[7].gold, 3000);
  EXPECT_EQ(ShopWindow::BuySuccessCall.size(), 1u);
  s.ui.driver.Step();
  EXPECT_EQ(bought, 200);
  s.ui.driver.Advance(0.5f);
  EXPECT_FALSE(s.manager->IsActive(WindowIds::bank_shop_window));
  host::StoreClient::SetListener(nullptr);

  // A slot bound outside the table buys nothing and says so.
  w->m_grid[3]->itemindex = 99;
  s.ui.driver.ClearLogs();
  w->m_grid[3]->BuyCoinClick();
  EXPECT_EQ(host::StoreClient::Pending(), 0);
  EXPECT_TRUE(ShopWindow::BuySuccessCall.empty());
}

TEST(ShopWindowTest, LeavingOnANewDayOffersGoldOnceAndPlayGetsItsInputBack) {
  Shop s;
  s.game->m_GameData.ShopCloseAD = true;
  ShopWindow* w = s.Open();
  w->ExitClick();
  s.ui.driver.Advance(0.5f);
  EXPECT_TRUE(s.manager->IsActive(WindowIds::one_button_window));
  auto* offer = s.manager->GetWindow<OneButtonWindow>(WindowIds::one_button_window);
  EXPECT_EQ(offer->m_countText->text(), "+150");
  offer->ExitClick();
  s.ui.driver.Advance(0.5f);
  s.Open();
  w->ExitClick();
  s.ui.driver.Advance(0.5f);
  EXPECT_FALSE(s.manager->IsActive(WindowIds::one_button_window));

  s.InState(GAMESTATE::ThreeMatch);
  s.Open();
  EXPECT_EQ(s.match->m_TouchState, TouchState::NotTouch);
  w->ExitClick();
  s.ui.driver.Advance(0.5f);
  EXPECT_EQ(s.match->m_TouchState, TouchState::Switching);
}

TEST(ShopWindowTest, TheBankSellsOnlyWhenFull) {
  for (const int bank : {2999, 3000}) {
    SCOPED_TRACE(bank);
    Shop s;
    s.game->m_GameData.MyBank = bank;
    auto* w = s.manager->Open<BankShopWindow>(WindowIds::bank_shop_window);
    const bool full = bank == 3000;
    EXPECT_EQ(w->Cever->activeSelf(), !full);
    EXPECT_EQ(w->text->text(), TableDataManager::Instance()->GetLocalizeText(full ? 363 : 359));
    EXPECT_EQ(w->starCount->text(), std::to_string(bank) + "/3000");
    EXPECT_EQ(w->SalePercent->text(), "300%");  // 2999 × 0.1 rounds up
    EXPECT_EQ(w->SaleGold->text(), full ? "3,000" : "2,999");
    EXPECT_EQ(w->BankFull->activeSelf(), full);
    EXPECT_EQ(w->BankClose->activeSelf(), !full);
    // The cover takes the press while the bank is not full.
    s.ui.driver.Step();
    s.ui.driver.Click(w->transform().Find("Body/Buy")->gameObject());
    EXPECT_EQ(host::StoreClient::Pending(), full ? 1 : 0);
  }
}

TEST(ShopWindowTest, FreeCoinsWithoutAnAdGiveANoticeAndARewardGrantsTheCurrentRow) {
  Shop s;
  TableDataManager* tables = TableDataManager::Instance();
  tables->m_FreeRewardlist.clear();
  tables->Load_FreeCoinReward();
  ShopWindow* w = s.Open();
  s.ui.driver.Step();
  s.ui.driver.Click(w->transform().Find("Body/FreeCoin")->gameObject());
  auto* notice = s.manager->GetWindow<NoticeWindow>(WindowIds::notice_window);
  ASSERT_TRUE(notice && s.manager->IsActive(WindowIds::notice_window));
  EXPECT_EQ(notice->m_noticeTxt->text(), tables->GetLocalizeText(199));

  // A booster row of reward 3: one booster, the notice shows +3.
  tables->m_FreeRewardlist[1].reward = 3;
  s.game->m_GameData.FreeRewardnowindex = 1;
  w->UnityAdsRewardResult();
  EXPECT_EQ(s.game->m_GameData.MyItemCnt[0], 2);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem0"), 2);
  auto* shown = s.manager->GetWindow<OneButtonWindow>(WindowIds::one_button_window);
  ASSERT_TRUE(shown && s.manager->IsActive(WindowIds::one_button_window));
  EXPECT_EQ(shown->m_countText->text(), "+3");
  // A gold row counts into the shop's label; a stored index outside the table grants nothing.
  s.game->m_GameData.FreeRewardnowindex = 0;
  const int gold = s.game->m_GameData.MyGold;
  w->UnityAdsRewardResult();
  EXPECT_EQ(s.game->m_GameData.MyGold, gold + 150);
  s.game->m_GameData.FreeRewardnowindex = 99;
  s.ui.driver.ClearLogs();
  w->UnityAdsRewardResult();
  EXPECT_EQ(s.game->m_GameData.MyGold, gold + 150);
  EXPECT_EQ(s.ui.driver.logs().size(), 1u);
}

TEST(ShopWindowTest, EachOpeningLogsItsPlaceAndTheAdRemovalReactionReplacesTheOthers) {
  Shop s;
  const auto validations = [&] {
    int n = 0;
    for (const auto& e : s.ui.driver.analyticsEvents())
      for (const auto& p : e.parameters) n += p.first == "Shop_Validate";
    return n;
  };
  ShopWindow* w = s.Open();
  EXPECT_EQ(validations(), 1);
  EXPECT_FALSE(w->adfreeCover->activeSelf());
  w->ExitClick();
  s.ui.driver.Advance(0.5f);
  s.Open();
  EXPECT_EQ(validations(), 2);

  ShopWindow::AddBuySuccess([] { ShopWindow::ReopenAfterBuy(); });
  s.ui.driver.Click(w->transform().Find("Body/AdFree")->gameObject());
  ASSERT_TRUE(s.manager->IsActive(WindowIds::ad_free_window));
  ASSERT_EQ(ShopWindow::BuySuccessCall.size(), 1u);
  s.game->m_GameData.AdsFreeChk = true;
  ShopWindow::RunBuySuccess();
  EXPECT_TRUE(w->adfreeCover->activeSelf());
}

}  // namespace
