// The map's free coins on the real heads-up: the offer, the ad two frames after the accept, the
// flying gold and the count-up with touches blocked, the cool-down timer and its end, and the
// reusable free-coin button's own count-up.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"
#include "tests/services/InstantAds.h"
#include "tests/ui/map/MapScene.h"
#include "ui/map/AdReward.h"
#include "ui/map/WorldMapUI.h"
#include "ui/screens/UI_WorldMap.h"
#include "ui/windows/GoldCountUp.h"
#include "ui/windows/NoticeWindow.h"
#include "ui/windows/OneButtonWindow.h"
#include "ui/windows/WindowManager.h"

namespace {

using namespace std::chrono;
using brillora_test::MapScene;

const auto kStart = system_clock::time_point(sys_days{2026y / 3 / 4} + hours(8));

struct Coins : MapScene {
  Coins() : MapScene(5, 2, [](host::testing::Driver& d) { d.SetWallClock(kStart); }) {
    hud = WorldMapUI::Instance();
    game->m_CrruntUI = UI_WorldMap::Instance();
    TableDataManager::Instance()->m_FreeRewardlist = {{0, 120, 0, 0, 80}};
    game->m_GameData.FreeRewardnowindex = 0;
    brillora_test::RewardedReady(*AdManager::Instance(), driver, true);
    WindowManager::Instance()->CloseAll();
    driver.Advance(0.5f);
  }
  ~Coins() { brillora_test::RewardedReady(*AdManager::Instance(), driver, false); }
  // A frame whose wall clock is `seconds` after the cool-down began (the frame moves the clock on
  // by its own 1/60 s).
  void At(double seconds) {
    driver.SetWallClock(coolStart + duration_cast<system_clock::duration>(duration<double>(seconds - 1.0 / 60)));
    driver.Step();
  }
  // Accepts the offer: the ad shows two frames later, and its reward gives the gold and starts the
  // cool-down.
  void Accept() {
    const int before = game->m_GameData.MyGold;
    WindowManager::Instance()->GetWindow<OneButtonWindow>(WindowIds::one_button_window)->OnOKClickButton();
    driver.Step(2);
    AwaitReward(before);
    const auto left = TimeManager::Instance()->GetAdRewardCoolTime();
    coolStart = host::WallClock::UtcNow() -
                duration_cast<system_clock::duration>(seconds(TimeManager::kCoolSeconds) - left);
  }
  // Frames until the client's reward for the ad on screen has reached the frame thread.
  void AwaitReward(int goldBefore) {
    brillora_test::AwaitAd(driver, [&] { return game->m_GameData.MyGold != goldBefore; }, 5);
  }
  host::Color CoinColour() const { return hud->freecoin->GetComponent<host::UIButton>()->defaultColor(); }
  system_clock::time_point coolStart;
  host::GameObject* CoinButton() { return hud->freecoin->gameObject(); }
  WorldMapUI* hud = nullptr;
};

TEST(FreeCoinTest, AcceptedCoinsFlyThenCountUpInStepsWithTouchesBlocked) {
  Coins s;
  const int gold = s.game->m_GameData.MyGold;
  s.driver.Click(s.CoinButton());
  auto* offer = WindowManager::Instance()->GetWindow<OneButtonWindow>(WindowIds::one_button_window);
  ASSERT_TRUE(offer && WindowManager::Instance()->IsActive(WindowIds::one_button_window));
  EXPECT_EQ(offer->m_countText->text(), "+80");
  EXPECT_EQ(offer->m_imageSprite->spriteName(), "gold_02");
  offer->OnOKClickButton();
  s.driver.Step(2);
  EXPECT_EQ(s.game->m_GameData.MyGold, gold) << "the ad waits two frames";
  s.AwaitReward(gold);
  EXPECT_EQ(s.game->m_GameData.MyGold, gold + 80);
  EXPECT_FALSE(s.game->IsTouch());
  host::GameObject* flying = s.hud->dailyrewardgold->gameObject();
  EXPECT_TRUE(flying->activeSelf());
  EXPECT_EQ(s.CoinColour(), (host::Color{0.5f, 0.5f, 0.5f, 1}));
  // The label holds the old amount until the flight's end event.
  std::vector<std::string> shown;
  for (int f = 0; f < 120 && !s.game->IsTouch(); ++f) {
    s.driver.Step();
    if (!flying->activeSelf()) shown.push_back(s.hud->m_goldLabel->text());
    EXPECT_TRUE(flying->activeSelf() || shown.size() <= 6) << f;
  }
  EXPECT_TRUE(s.game->IsTouch());
  const std::vector<std::string> steps = {GoldCountUp::N0(gold + 20), GoldCountUp::N0(gold + 40),
                                          GoldCountUp::N0(gold + 60), GoldCountUp::N0(gold + 80)};
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(shown.end() - 5, shown.end() - 1), steps);
  EXPECT_EQ(shown.back(), GoldCountUp::N0(gold + 80));
  EXPECT_EQ(s.hud->m_goldLabel->fontSize(), 30);
}

TEST(FreeCoinTest, TheCoolDownShowsTruncatedTimeIgnoresPressesAndEndsByReadiness) {
  for (const bool readyAtEnd : {true, false}) {
    SCOPED_TRACE(readyAtEnd ? "ad ready" : "no ad");
    Coins s;
    s.driver.Click(s.CoinButton());
    s.Accept();
    host::UILabel* timer = s.hud->freecointime.get();
    s.At(1.0);
    EXPECT_TRUE(timer->gameObject()->activeSelf());
    EXPECT_EQ(timer->text(), "01:59");
    s.At(1.5);
    EXPECT_EQ(timer->text(), "01:58");
    // A press inside the cool-down opens nothing.
    WindowManager::Instance()->CloseAll();
    s.driver.Advance(0.5f);
    s.driver.Click(s.CoinButton());
    EXPECT_FALSE(WindowManager::Instance()->IsActive(WindowIds::one_button_window));
    EXPECT_FALSE(WindowManager::Instance()->IsActive(WindowIds::notice_window));
    brillora_test::RewardedReady(*AdManager::Instance(), s.driver, readyAtEnd);
    s.At(121);
    EXPECT_FALSE(timer->gameObject()->activeSelf());
    EXPECT_EQ(s.CoinColour(),
              readyAtEnd ? (host::Color{1, 1, 1, 1}) : (host::Color{0.5f, 0.5f, 0.5f, 1}));
  }
}

TEST(FreeCoinTest, WithoutAnAdThePressGivesNoticeOneNinetyNine) {
  Coins s;
  brillora_test::RewardedReady(*AdManager::Instance(), s.driver, false);
  s.driver.Click(s.CoinButton());
  auto* notice = WindowManager::Instance()->GetWindow<NoticeWindow>(WindowIds::notice_window);
  ASSERT_TRUE(notice && WindowManager::Instance()->IsActive(WindowIds::notice_window));
  EXPECT_EQ(notice->m_noticeTxt->text(), TableDataManager::Instance()->GetLocalizeText(199));
  EXPECT_FALSE(WindowManager::Instance()->IsActive(WindowIds::one_button_window));
  // Touches blocked: nothing at all.
  WindowManager::Instance()->CloseAll();
  s.driver.Advance(0.5f);
  s.game->SetIsTouch(false);
  s.driver.Click(s.CoinButton());
  EXPECT_FALSE(WindowManager::Instance()->IsActive(WindowIds::notice_window));
}

TEST(FreeCoinTest, TheButtonInAWindowCountsItsOwnLabelOverHalfASecond) {
  Coins s;
  auto* shop = WindowManager::Instance()->Open(WindowIds::shop_window2);
  ASSERT_TRUE(shop);
  auto* coins = shop->gameObject()->GetComponentInChildren<AdReward>();
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->log, "MiniShop");
  const int gold = s.game->m_GameData.MyGold;
  coins->GoldSetting(600);
  EXPECT_EQ(s.game->m_GameData.MyGold, gold + 600);
  EXPECT_FALSE(s.game->IsTouch());
  s.driver.Advance(0.25f);
  const int halfway = std::stoi(coins->m_NowCoin->text());
  EXPECT_GT(halfway, gold);
  EXPECT_LT(halfway, gold + 600);
  s.driver.Advance(0.3f);
  EXPECT_EQ(coins->m_NowCoin->text(), std::to_string(gold + 600));
  EXPECT_TRUE(s.game->IsTouch());
}

}  // namespace
