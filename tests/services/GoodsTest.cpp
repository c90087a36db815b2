// Goods of bought products, bought through the desktop store: gold by the shop or the map, hot-time
// gold, bundles, the coin bank, the ad-free state, and products the game does not sell.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "host/clients/ClientSwitches.h"
#include "host/clients/StoreClient.h"
#include "services/InAppPurchaser.h"
#include "tests/services/ServiceScene.h"

namespace {

using brillora_test::ServiceScene;

TEST(GoodsTest, EachProductGrantsItsGoodsAndGoldByItsRoute) {
  struct Case {
    const char* name;
    int kind;
    bool shopActive;  // else the shop window is not even loaded
    bool hot;
    int gold;                   // credited
    const char* route;          // "shop", "map" or "" for none
    int boosterAdd;             // added to each booster
    int bank;                   // MyBank after
    bool adFree;
  };
  const Case cases[] = {
      {"gold_1 in the shop", 1, true, false, 1000, "shop", 0, 40, false},
      {"gold_1 after the shop closed", 1, false, false, 1000, "map", 0, 40, false},
      {"gold_6 in hot time", 6, true, true, 90000, "shop", 0, 40, false},
      {"free_ads", 100, true, true, 0, "", 0, 40, true},
      {"bank in hot time", 200, false, true, 3000, "map", 0, 0, false},
      {"package", 301, false, false, 1500, "map", 3, 40, false},
      {"package2 in hot time", 300, true, true, 6000, "shop", 10, 40, false},
      {"package3", 302, false, false, 20000, "map", 35, 40, false},
      {"not a product", 999, true, false, 0, "", 0, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceScene s;
    s.SignIn();
    using namespace std::chrono;
    s.driver.SetWallClock(sys_days{year{2026} / 12 / 30} + hours(c.hot ? 11 : 15));
    TimeManager::GetOrCreate();
    GameData& data = s.gpgs->Progress();
    data.MyItemCnt = {1, 2, 3};
    data.MyBank = 40;
    // The store holds the same (the cloud save reads it back).
    for (int i = 0; i < 3; ++i) SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(i), i + 1);
    SecurityPlayerPrefs::SetInt("MyBank", 40);
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    if (c.shopActive) s.active.insert(ServiceWindow::shop_window);
    std::string route;
    int credited = 0, bankWhenCredited = -1;
    ServiceHooks::ShopGoldSetting = [&](int gold) { route = "shop", credited += gold, bankWhenCredited = data.MyBank; };
    ServiceHooks::MapGoldSetting = [&](int gold) { route = "map", credited += gold, bankWhenCredited = data.MyBank; };
    std::vector<ServiceWindow> closed;
    ServiceHooks::CloseWindow = [&](ServiceWindow w) { closed.push_back(w); };
    int successes = 0;
    InAppPurchaser::BuySuccessCall = [&] { ++successes; };
    InAppPurchaser::ListenToStore();

    host::StoreClient::Buy(c.kind, InAppPurchaser::NameOf(c.kind));
    s.driver.Step(4);

    EXPECT_EQ(credited, c.gold);
    EXPECT_EQ(route, c.route);
    if (c.bank == 0) {
      EXPECT_EQ(bankWhenCredited, 0);  // emptied before its gold comes
      EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyBank", -1), 0);
    }
    EXPECT_EQ(data.MyBank, c.bank);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(data.MyItemCnt[i], i + 1 + c.boosterAdd);
      if (c.boosterAdd) {
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem" + std::to_string(i)), i + 1 + c.boosterAdd);
      }
    }
    EXPECT_EQ(data.AdsFreeChk, c.adFree);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("addfreechk"), c.adFree ? 1 : 0);
    EXPECT_EQ(closed, c.adFree ? std::vector<ServiceWindow>{ServiceWindow::ad_free_window} : std::vector<ServiceWindow>{});
    // Told once and cleared; the overlay hidden; the cloud copy written with the icon overlay.
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(InAppPurchaser::BuySuccessCall);
    ASSERT_GE(s.loading.size(), 2u);
    EXPECT_EQ(s.loading[0], std::make_pair(false, LoadingType::Circle));
    EXPECT_EQ(s.loading[1], std::make_pair(true, LoadingType::Icon));
    EXPECT_FALSE(s.loading.back().first);
    EXPECT_TRUE(std::filesystem::exists(s.Cloud()));
  }
}

TEST(GoodsTest, ACancelledPurchaseGrantsNothingAndKeepsTheWindowsCall) {
  ServiceScene s;
  InAppPurchaser::ListenToStore();
  int successes = 0;
  InAppPurchaser::BuySuccessCall = [&] { ++successes; };
  host::ClientSwitches::Set("buy-cancelled");
  host::StoreClient::Buy(3, "gold_3");
  s.driver.Step(3);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(s.gpgs->Progress().MyGold, 0);
  InAppPurchaser::BuySuccessCall = {};
}

TEST(GoodsTest, TheShippedBankRowPaysAFullBank) {
  ServiceScene s;
  const auto& shop = TableDataManager::Instance()->m_ShopList;
  ASSERT_GT(shop.size(), 7u);
  EXPECT_GE(shop[7].salegold, 3000);
  EXPECT_GE(shop[7].gold, 3000);
}

}  // namespace
