// The booster-buy window's ad path: with a rewarded ad ready the ad button shows beside the buy
// button and grants one booster; without one it is hidden and the buy button stands in the middle.

#include <gtest/gtest.h>

#include "WindowScene.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "services/AdManager.h"
#include "tests/services/InstantAds.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/windows/ItemBuyWindow.h"

namespace {

TEST(ItemBuyWindowTest, ARewardedAdGivesOneBoosterAndALaidOutWindow) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    brillora_test::WindowScene s;
    WindowTemplates::Register();
    TableDataManager::Instance()->Load_LocalizingTable();
    TableDataManager::Instance()->Load_BuyGold();
    s.InState(GAMESTATE::ThreeMatch);
    AdManager* ads = host::GameObject::Create("ads")->AddComponent<AdManager>();
    brillora_test::InstantAds(*ads, s.ui.driver, ready);
    UI_ThreeMatch::SetBoosterCount(0, 0);
    auto* w = s.manager->Open<ItemBuyWindow>(WindowIds::item_buy_window);
    ASSERT_NE(w, nullptr);
    w->SetItem(0);
    EXPECT_EQ(w->m_itemPrice, 800);  // the hammer's price row
    EXPECT_EQ(w->m_AdBut->activeSelf(), ready);
    EXPECT_FLOAT_EQ(w->m_But->transform().localPosition().x, ready ? -130.f : 0.f);
    EXPECT_EQ(w->itemeffectlist2[0]->activeSelf(), ready);
    EXPECT_FALSE(w->itemeffectlist2[1]->activeSelf());
    if (!ready) continue;
    s.ui.driver.Click(w->m_AdBut.get());
    host::AdClient::Settle();
    s.ui.driver.Step();
    EXPECT_EQ(UI_ThreeMatch::BoosterCount(0), 1);
    EXPECT_FALSE(s.manager->IsActive(WindowIds::item_buy_window));
  }
}

}  // namespace
