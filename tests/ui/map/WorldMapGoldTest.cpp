// Gold added on the map counts the heads-up label up with touches blocked; in play it is only
// stored.

#include <gtest/gtest.h>

#include <string>

#include "frame/SecurityPlayerPrefs.h"
#include "host/widgets/UILabel.h"
#include "tests/ui/windows/WindowScene.h"
#include "ui/map/BankIcon.h"
#include "ui/map/StageItemManager.h"
#include "ui/map/WorldMapUI.h"

namespace {

TEST(WorldMapGoldTest, OnTheMapTheLabelCountsUpWithTouchesBlockedInPlayOnlyTheStoreChanges) {
  brillora_test::WindowScene s;
  s.InState(GAMESTATE::WorldMap);
  s.game->SetIsTouch(true);
  s.game->m_GameData.MyGold = 0;
  host::GameObject* o = host::GameObject::Create("Hud");
  auto* hud = o->AddComponent<WorldMapUI>();
  hud->m_goldLabel = s.ui.Widget<host::UILabel>("Gold", o, {}, 200, 50, 1);
  hud->GoldRefresh();
  hud->GoldSetting(80);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), 80);
  EXPECT_FALSE(s.game->IsTouch());
  for (const char* shown : {"20", "40", "60", "80"}) {
    s.ui.driver.Step();
    EXPECT_EQ(hud->m_goldLabel->text(), shown);
    EXPECT_FALSE(s.game->IsTouch());
  }
  s.ui.driver.Step();
  EXPECT_EQ(hud->m_goldLabel->text(), "80");
  EXPECT_EQ(hud->m_goldLabel->fontSize(), 30);
  EXPECT_TRUE(s.game->IsTouch());

  s.InState(GAMESTATE::ThreeMatch);
  hud->GoldSetting(2000);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold"), 2080);
  EXPECT_TRUE(s.game->IsTouch());
  s.ui.driver.Step();
  EXPECT_EQ(hud->m_goldLabel->text(), "80");
}

TEST(WorldMapGoldTest, TheBankIconShowsOpenFromTwoThousandAndFullAtThreeThousand) {
  brillora_test::WindowScene s;
  s.InState(GAMESTATE::WorldMap);
  host::GameObject* o = host::GameObject::Create("Bank");
  auto* icon = o->AddComponent<BankIcon>();
  icon->m_BankOpne = host::GameObject::Create("Open", &o->transform());
  icon->m_BankFull = host::GameObject::Create("Full", &o->transform());
  icon->m_BankCoinCountText = s.ui.Widget<host::UILabel>("Count", o, {}, 100, 30, 1);
  // The icon acts only with the stage list present.
  host::GameObject::Create("Map")->AddComponent<StageItemManager>();
  const struct {
    int bank;
    bool open, full;
  } cases[] = {{1999, false, false}, {2000, true, false}, {2999, true, false}, {3000, false, true}};
  for (const auto& c : cases) {
    s.game->m_GameData.MyBank = c.bank;
    icon->BankEnable();
    EXPECT_EQ(icon->m_BankOpne->activeSelf(), c.open) << c.bank;
    EXPECT_EQ(icon->m_BankFull->activeSelf(), c.full) << c.bank;
    EXPECT_EQ(icon->m_BankCoinCountText->text(), std::to_string(c.bank));
  }
}

}  // namespace
