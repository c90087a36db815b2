// The booster buttons in play, pressed with the pointer: a press with none left opens the
// booster-buy window for that booster; exact gold buys four, short gold buys nothing; with one
// left the press picks it and a tap on a cell uses it.
#include "tests/app/GameFixture.h"

#include "frame/SecurityPlayerPrefs.h"
#include "host/clients/ClientSwitches.h"
#include "host/widgets/UILabel.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/windows/ItemBuyWindow.h"

namespace {

class BoosterBuyTest : public brillora_test::GameFixture {
 protected:
  void Open(int gold) {
    // No ad ever loads, however long a loaded machine takes to reach the buy window.
    host::ClientSwitches::Set("ad-load-fails");
    SecurityPlayerPrefs::SetInt("GamePalyFirst", 0);
    SecurityPlayerPrefs::SetInt("CurrenLanguage", 1);
    SecurityPlayerPrefs::SetInt("MyGold", gold);
    for (int k = 0; k < 3; ++k) {
      SecurityPlayerPrefs::SetBool("ItemCovers" + std::to_string(k), false);
      SecurityPlayerPrefs::SetInt("MyItem" + std::to_string(k), 0);
    }
    Launch(3);
    ASSERT_TRUE(WaitForMove());
  }
  static UI_ThreeMatch& Hud() { return *UI_ThreeMatch::Instance(); }
  static int Gold() { return GameManager::Instance()->m_GameData.MyGold; }
};

TEST_F(BoosterBuyTest, ExactGoldBuysFourAndShortGoldBuysNone) {
  for (int shortBy : {0, 1}) {
    SCOPED_TRACE(shortBy);
    TearDown();
    SetUp();
    const int price = 1000;  // the cross bomb's
    Open(price - shortBy);
    ASSERT_EQ(ItemBuyWindow::Price(1), price);
    EXPECT_TRUE(Hud().m_cashItemPlus[1]->activeInHierarchy());
    Click(Hud().m_cashItemButtons[1].get());
    ASSERT_TRUE(WindowOpen(WindowIds::item_buy_window)) << "none left opens the buy window";
    EXPECT_EQ(Hud().SelectCashItem, UI_ThreeMatch::CashItem::None);
    EXPECT_EQ(MatchManager::Instance()->m_TouchState, TouchState::NotTouch) << "the board is out of reach";
    auto* buy = WindowManager::Instance()->GetWindow<ItemBuyWindow>(WindowIds::item_buy_window);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->m_itemkind, 1);
    EXPECT_TRUE(buy->itemeffectlist[1]->activeSelf());
    EXPECT_FALSE(buy->itemeffectlist[0]->activeSelf());
    EXPECT_FALSE(buy->m_AdBut->activeSelf()) << "no ad is ready";
    Click(WindowButton(WindowIds::item_buy_window, "Buy"));
    ASSERT_TRUE(Until([] { return !WindowOpen(WindowIds::item_buy_window); }, 120));
    EXPECT_EQ(Gold(), shortBy ? price - shortBy : 0);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", -1), shortBy ? price - shortBy : 0);
    EXPECT_EQ(UI_ThreeMatch::BoosterCount(1), shortBy ? 0 : 4);
    EXPECT_EQ(Hud().m_cashItemLabels[1]->gameObject()->activeInHierarchy(), !shortBy);
    EXPECT_EQ(Hud().m_cashItemLabels[1]->text(), shortBy ? "" : "4");
    if (shortBy) {
      // Short gold sends the player to the shop, which holds the board while it is up.
      EXPECT_TRUE(WindowOpen(WindowIds::shop_window)) << "short gold opens the shop";
    } else {
      EXPECT_EQ(MatchManager::Instance()->m_TouchState, TouchState::Switching);
    }
  }
}

TEST_F(BoosterBuyTest, APickedHammerStrikesTheTappedCell) {
  Open(0);
  UI_ThreeMatch::SetBoosterCount(0, 1);
  Click(Hud().m_cashItemButtons[0].get());
  ASSERT_EQ(Hud().SelectCashItem, UI_ThreeMatch::CashItem::Hammer);
  MatchManager& match = *MatchManager::Instance();
  Board* cell = match.GetBoard(4, 4);
  ASSERT_TRUE(cell && cell->m_item);
  Click(cell->gameObject());
  EXPECT_EQ(Hud().SelectCashItem, UI_ThreeMatch::CashItem::None);
  EXPECT_EQ(UI_ThreeMatch::BoosterCount(0), 0);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem0", -1), 0);
  EXPECT_TRUE(Hud().m_cashItemPlus[0]->activeInHierarchy());
  EXPECT_TRUE(WaitForMove());
}

// The buy window opened over a picked hammer (the cross bomb had none) and closed without buying:
// the hammer stays picked and the board keeps the booster's touch, so the next tap strikes.
TEST_F(BoosterBuyTest, ClosingTheBuyWindowOverAPickedBoosterKeepsItsTouch) {
  Open(0);
  UI_ThreeMatch::SetBoosterCount(0, 1);
  Click(Hud().m_cashItemButtons[0].get());
  ASSERT_EQ(Hud().SelectCashItem, UI_ThreeMatch::CashItem::Hammer);
  // The dimmer lies over the other buttons; the pick of the cross bomb comes as its button's call.
  Hud().CashItemSelect(UI_ThreeMatch::CashItem::Bomb);
  ASSERT_TRUE(WindowOpen(WindowIds::item_buy_window));
  Click(WindowButton(WindowIds::item_buy_window, "Close"));
  ASSERT_TRUE(Until([] { return !WindowOpen(WindowIds::item_buy_window); }, 120));
  EXPECT_EQ(Hud().SelectCashItem, UI_ThreeMatch::CashItem::Hammer);
  EXPECT_EQ(MatchManager::Instance()->m_TouchState, TouchState::CashItemUse);
  Click(MatchManager::Instance()->GetBoard(4, 4)->gameObject());
  EXPECT_EQ(UI_ThreeMatch::BoosterCount(0), 0) << "the tap struck";
}

}  // namespace
