// The daily reward and the collect-star box: what each grants by the newest stage and the row, the
// one ad double per opening, the layout by ad readiness, and the box's prize kept until it is taken.

#include <gtest/gtest.h>

#include <string>

#include "WindowScene.h"
#include "frame/SecurityPlayerPrefs.h"
#include "frame/TableDataManager.h"
#include "frame/TimeManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/view/Animator.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "services/AdManager.h"
#include "tests/services/InstantAds.h"
#include "ui/map/StageItemManager.h"
#include "ui/windows/CollectStarPopup.h"
#include "ui/windows/DailyRewardWindow.h"

namespace {

using brillora_test::WindowScene;

struct Rewards : WindowScene {
  Rewards() {
    host::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    WindowTemplates::Register();
    TableDataManager* tables = TableDataManager::Instance();
    tables->m_LocalizingData.clear();
    tables->Load_LocalizingTable();
    tables->LocalTextSetting("en");
    InState(GAMESTATE::WorldMap);
    map = host::GameObject::Create("Map")->AddComponent<StageItemManager>();
    game->m_GameData.MyItemCnt = {0, 0, 0};
    brillora_test::RewardedReady(*AdManager::Instance(), ui.driver, false);
  }
  ~Rewards() { brillora_test::RewardedReady(*AdManager::Instance(), ui.driver, false); }
  DailyRewardWindow* OpenDaily() { return manager->Open<DailyRewardWindow>(WindowIds::daily_reward_window); }
  host::GameObject* Find(BaseWindow* w, const char* path) { return w->transform().Find(path)->gameObject(); }
  StageItemManager* map = nullptr;
};

TEST(RewardWindowsTest, TheDailyRewardByTheNewestStageAndTheRow) {
  const struct {
    int stage, type, reward;
    int gold;             // gold granted
    int booster;          // booster kind granted, -1 for none
    const char* picture;  // base picture
  } cases[] = {
      {30, 0, 500, 100, -1, "gold_02"}, {30, 1, 2, 100, -1, "gold_02"}, {30, 2, 2, 100, -1, "gold_02"},
      {31, 0, 500, 500, -1, "gold_02"}, {31, 1, 2, 0, 2, "item_03"},    {31, 2, 2, 0, -1, nullptr},
      {31, 1, 5, 0, -1, nullptr},  // a booster kind outside the boosters: nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " type " + std::to_string(c.type));
    Rewards s;
    s.map->TotalnowStage = c.stage;
    TableDataManager::Instance()->m_DailyReward = {{0, c.type, c.reward, 100}};
    s.game->m_GameData.MyGold = 0;
    DailyRewardWindow* w = s.OpenDaily();
    ASSERT_TRUE(w);
    EXPECT_EQ(s.game->m_GameData.MyGold, c.gold);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.game->m_GameData.MyItemCnt[static_cast<std::size_t>(k)], k == c.booster);
    if (c.picture) {
      EXPECT_EQ(w->m_dailyRewardSpr->spriteName(), c.picture);
    }
    if (c.booster >= 0) {
      EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem2"), 1);
      EXPECT_EQ(w->m_dailyRewardLabel->text(), "+1");
      EXPECT_EQ(w->m_dailyRewardLabel2->text(), "+2");
      EXPECT_EQ(w->m_dailyRewardSpr->width(), 120);
      EXPECT_EQ(w->m_dailyRewardSpr2->width(), 100);
    }
  }
}

TEST(RewardWindowsTest, OneAdDoublesTheGoldOncePerOpeningAndTheLayoutFollowsTheAd) {
  Rewards s;
  s.map->TotalnowStage = 5;
  TableDataManager::Instance()->m_DailyReward = {{0, 0, 900, 100}};
  s.game->m_GameData.MyGold = 0;
  DailyRewardWindow* w = s.OpenDaily();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->m_dailyRewardLabel->text(), "100");
  EXPECT_EQ(w->m_dailyRewardLabel2->text(), "200");
  EXPECT_EQ(s.game->m_GameData.MyGold, 100);
  // No ad: the plain take button, the base reward in the middle.
  EXPECT_TRUE(w->Button->activeSelf());
  EXPECT_FALSE(w->AdButton->activeSelf());
  EXPECT_FALSE(w->m_dailyReward2->activeSelf());
  EXPECT_EQ(w->m_dailyReward->transform().localPosition(), (host::Vector3{0, 40, 0}));
  // An ad becomes ready: the next look, 0.5 s on, lays out the double.
  brillora_test::RewardedReady(*AdManager::Instance(), s.ui.driver, true);
  s.ui.driver.Advance(0.6f);
  EXPECT_TRUE(w->AdButton->activeSelf());
  EXPECT_FALSE(w->Button->activeSelf());
  EXPECT_TRUE(w->m_dailyReward2->activeSelf());
  EXPECT_EQ(w->m_dailyReward->transform().localPosition().x, -124);
  s.ui.driver.Click(s.Find(w, "Body/Ad"));
  brillora_test::AwaitAd(s.ui.driver, [&] { return s.game->m_GameData.MyGold != 100; }, 5);
  EXPECT_EQ(s.game->m_GameData.MyGold, 200);
  EXPECT_TRUE(w->Button->activeSelf()) << "the take button closes after the double";
  w->OnAdButtonClock();
  EXPECT_EQ(s.game->m_GameData.MyGold, 200) << "a second ad pays nothing";
  // The day is recorded at the grant already.
  EXPECT_FALSE(TimeManager::Instance()->IsDailyReward());
  // A stored row outside the table on the ad's repeat grants nothing and says so once.
  w->Rewardindex = 4;
  s.ui.driver.ClearLogs();
  w->DailyRewardSetting(true);
  EXPECT_EQ(s.game->m_GameData.MyGold, 200);
  EXPECT_EQ(s.ui.driver.logs().size(), 1u);
}

TEST(RewardWindowsTest, TheCollectBoxCarriesStarsOverAndGrantsOncePerOpening) {
  Rewards s;
  const struct {
    int index, max;
  } maxima[] = {{1, 5}, {2, 10}, {12, 60}, {13, 60}};
  for (const auto& m : maxima) {
    s.game->m_GameData.MyCollectStarIndex = m.index;
    EXPECT_EQ(s.game->CollectStarMax(), m.max) << m.index;
  }
  s.game->m_GameData.MyCollectStarIndex = 1;
  s.game->m_GameData.MyCollectStar = 7;
  SecurityPlayerPrefs::SetInt("rewardItem", 1);
  auto* box = s.manager->Open<CollectStarPopup>(WindowIds::collect_star_popup);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->ImageSprite->spriteName(), "item_02");
  // No ad ready: the box opens on its own and then shows the second take button.
  s.ui.driver.Click(s.Find(box, "Body/Box"));
  EXPECT_FALSE(box->OKButton->activeSelf());
  EXPECT_EQ(box->Animator->GetCurrentAnimatorStateInfo(1).name, "CollectBox3");
  s.ui.driver.Advance(0.6f);
  ASSERT_TRUE(box->OKButton2->activeSelf());
  s.ui.driver.Click(s.Find(box, "Body/OK2"));
  box->OnClickOKButton();
  EXPECT_EQ(s.game->m_GameData.MyCollectStar, 2);
  EXPECT_EQ(s.game->CollectStarMax(), 10);
  EXPECT_EQ(s.game->m_GameData.MyItemCnt[1], 1);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyItem1"), 1);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("rewardItem", 0), -1);
  EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyCollectStarIndex"), 2);
}

TEST(RewardWindowsTest, AStoredPrizeOutsideTheBoostersIsDrawnAnew) {
  for (const int stored : {-2, 3, 40}) {
    Rewards s;
    SecurityPlayerPrefs::SetInt("rewardItem", stored);
    s.ui.driver.ClearLogs();
    auto* box = s.manager->Open<CollectStarPopup>(WindowIds::collect_star_popup);
    ASSERT_TRUE(box);
    EXPECT_GE(box->index, 0);
    EXPECT_LE(box->index, 2);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("rewardItem"), box->index);
    EXPECT_EQ(s.ui.driver.logs().size(), 1u) << stored;
  }
}

}  // namespace
