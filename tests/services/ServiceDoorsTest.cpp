// The desktop's service doors: analytics names and cheat marks, ads that end at once, game
// services that stay signed out and keep what they were told.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "host/core/GameObject.h"
#include "host/io/Settings.h"
#include "host/testing/Driver.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "services/GPGS_Manager.h"

namespace {

TEST(FirebaseManager, StageCategoriesArePaddedToFiveDigits) {
  const std::pair<int, const char*> cases[] = {
      {0, "Stage_00000"},    {7, "Stage_00007"},     {9, "Stage_00009"},       {10, "Stage_00010"},
      {99, "Stage_00099"},   {100, "Stage_00100"},   {999, "Stage_00999"},     {1000, "Stage_01000"},
      {9999, "Stage_09999"}, {10000, "Stage_10000"}, {123456, "Stage_123456"},
  };
  for (const auto& [stage, category] : cases) EXPECT_EQ(FirebaseManager::GetCategoryStage(stage), category);
}

TEST(FirebaseManager, BoardEventsByNameAndTheCheatMark) {
  host::testing::Driver driver;
  ASSERT_TRUE(host::Settings::Load(BRILLORA_SOURCE_DIR "/content/settings.json"));
  FirebaseManager* analytics = FirebaseManager::Instance();
  EXPECT_TRUE(analytics->LogByName("LogEvent_Play", 7, 0));
  EXPECT_TRUE(analytics->LogByName("LogEvent_Score", 7, 18400));
  EXPECT_FALSE(analytics->LogByName("LogEvent_Nothing", 7, 1));
  GameManager* gm = host::GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->isCheatMode = true;
  analytics->LogByName("LogEvent_Clear", 12, 0);
  analytics->LogEvent_Retention(3);
  analytics->LogEvent_StageClear(50);
  const auto& events = driver.analyticsEvents();
  ASSERT_EQ(events.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expect[] = {
      {{"Stage_00007_Play", "1"}}, {{"Stage_00007_Score", "18400"}}, {{"Stage_00012_Clear", "1"}}, {}, {}};
  const char* names[] = {"Stage", "Stage", "Stage_test", "Retention3", "stageClear50"};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].name, names[i]);
    EXPECT_EQ(events[i].parameters, expect[i]);
  }
}

TEST(AdManager, WithoutProvidersShowsEndAtOnceWithoutReward) {
  host::testing::Driver driver;
  AdManager* ads = AdManager::Instance();
  int interstitialEnds = 0, rewardEnds = 0, callbacks = 0, rewards = 0;
  const auto a = AdManager::SubscribeShowInterstitialEndCall([&] { ++interstitialEnds; });
  const auto b = AdManager::SubscribeShowRewardEndCall([&] { ++rewardEnds; });
  ads->ShowInterstitial([&] { ++callbacks; }, false);
  ads->ShowRewardedVideo("Continue", [&] { ++rewards; });
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(interstitialEnds, 1);  // ended as if closed at once, as with providers that all decline
  EXPECT_EQ(rewardEnds, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(ads->IsShowAd);
  EXPECT_FALSE(ads->IsAdRewardedReady());
  AdManager::Unsubscribe(a);
  AdManager::Unsubscribe(b);
  ads->ShowRewardedVideo("Shop", {});
  EXPECT_EQ(rewardEnds, 1);
}

TEST(GPGS_Manager, SignedOutAndRecordsWhatItIsTold) {
  host::testing::Driver driver;
  GPGS_Manager* services = GPGS_Manager::Instance();
  EXPECT_FALSE(services->LoginChk());
  services->ReportScore("best", 500);
  services->TestResetupPopups();
  services->ReportProgress("c1", 100);
  ASSERT_EQ(services->reports().size(), 3u);
  EXPECT_EQ(services->reports()[0].kind, "score");
  EXPECT_EQ(services->reports()[0].value, 500);
  EXPECT_EQ(services->reports()[2].id, "c1");
}

}  // namespace
