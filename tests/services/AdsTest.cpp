// Ads over the desktop ad client: fall-back between providers, the cool-down, reports that cross
// from the client's thread, the pause gate, late rewards, no providers, paid revenue and the
// placeholder the player sees.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frame/TimeManager.h"
#include "host/clients/AdClient.h"
#include "host/clients/Analytics.h"
#include "host/clients/ClientSwitches.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/testing/Driver.h"
#include "host/view/Camera.h"
#include "services/AdManager.h"
#include "services/AdMob_Manager.h"

namespace {

using host::AdClient;

struct AdScene {
  host::testing::Driver driver;
  AdManager* ads = nullptr;
  std::vector<AdMob_Manager*> providers;
  std::vector<std::string> calls;
  std::uint64_t interstitialToken = 0, rewardToken = 0;

  explicit AdScene(int providerCount = 1, AdClient::Config config = Instant()) {
    AdClient::Configure(config);
    host::GameObject* root = host::GameObject::Create("Ads");
    root->SetActive(false);
    ads = root->AddComponent<AdManager>();
    for (int i = 0; i < providerCount; ++i) {
      providers.push_back(host::GameObject::Create("AdMob", &root->transform())->AddComponent<AdMob_Manager>());
      ads->AdManagers.push_back(providers.back());
    }
    root->SetActive(true);
    TimeManager::GetOrCreate();
    interstitialToken = AdManager::SubscribeShowInterstitialEndCall([this] { calls.push_back("interstitialEnd"); });
    rewardToken = AdManager::SubscribeShowRewardEndCall([this] { calls.push_back("rewardEnd"); });
    driver.Step();
  }
  ~AdScene() {
    AdManager::Unsubscribe(interstitialToken);
    AdManager::Unsubscribe(rewardToken);
  }
  static AdClient::Config Instant() {
    AdClient::Config c;
    c.loadDelaySeconds = 0;
    c.countdownSeconds = 0;
    return c;
  }
  // Steps frames until `done` holds (the client answers from its own thread), at most two seconds.
  template <class F>
  bool StepUntil(F done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      driver.Step();
    }
    return done();
  }
  // Waits (without stepping) until the client has no full-screen ad up.
  static void WaitForClose() {
    for (int i = 0; i < 200 && AdClient::Current(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  AdManager::Callback Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

TEST(AdsTest, PreferredProviderDeclinesTheNextShowsAndTheCoolDownHoldsTheSecond) {
  AdScene s(2);
  // Only the second provider has an interstitial; the first is preferred.
  s.providers[1]->LoadInterstitial();
  ASSERT_TRUE(s.StepUntil([&] { return s.providers[1]->IsAdInterstitialReady(); }));
  EXPECT_FALSE(s.providers[0]->IsAdInterstitialReady());
  EXPECT_TRUE(s.ads->IsAdInterstitialReady());

  s.ads->ShowInterstitial(s.Note("callback"), false);
  EXPECT_TRUE(s.ads->IsShowAd);
  EXPECT_EQ(host::Time::timeScale(), 0.f);
  ASSERT_TRUE(s.StepUntil([&] { return !s.ads->IsShowAd; }));
  EXPECT_EQ(s.calls, (std::vector<std::string>{"callback", "interstitialEnd"}));
  EXPECT_EQ(host::Time::timeScale(), 1.f);
  // The close loads the next one (both providers ask again).
  ASSERT_TRUE(s.StepUntil([&] { return s.providers[1]->IsAdInterstitialReady(); }));

  // Within the cool-down: called back at once, nothing shown; isNotCheck skips the cool-down.
  s.calls.clear();
  s.ads->ShowInterstitial(s.Note("again"), false);
  EXPECT_EQ(s.calls, std::vector<std::string>{"again"});
  EXPECT_FALSE(s.ads->IsShowAd);
  s.ads->ShowInterstitial(s.Note("replay"), true);
  EXPECT_TRUE(s.ads->IsShowAd);
  ASSERT_TRUE(s.StepUntil([&] { return !s.ads->IsShowAd; }));
  EXPECT_EQ(s.calls, (std::vector<std::string>{"again", "replay", "interstitialEnd"}));
}

TEST(AdsTest, ReportsFromTheClientThreadWaitForTheFrameAndThePause) {
  AdScene s;
  s.ads->LoadRewardedVideo();
  ASSERT_TRUE(s.StepUntil([&] { return s.ads->IsAdRewardedReady(); }));

  // The ad ends on the client's thread; nothing changes before the frame drains its reports.
  s.ads->ShowRewardedVideo("Continue", s.Note("reward"));
  AdScene::WaitForClose();
  EXPECT_TRUE(s.calls.empty());
  EXPECT_TRUE(s.ads->IsShowAd);
  s.driver.Step();
  EXPECT_EQ(s.calls, (std::vector<std::string>{"reward", "rewardEnd"}));
  EXPECT_FALSE(s.ads->IsShowAd);

  // Reported while paused: both wait; on resume the reward comes first.
  ASSERT_TRUE(s.StepUntil([&] { return s.ads->IsAdRewardedReady(); }));
  s.calls.clear();
  // The ad's own screen sends the game to the background, as a phone does.
  s.driver.Pause(true);
  s.ads->ShowRewardedVideo("Continue", s.Note("reward"));
  AdScene::WaitForClose();
  s.driver.Step(3);
  EXPECT_TRUE(s.calls.empty());
  EXPECT_TRUE(s.ads->IsShowAd);
  s.driver.Pause(false);
  s.driver.Step();
  EXPECT_EQ(s.calls, (std::vector<std::string>{"reward", "rewardEnd"}));
  EXPECT_FALSE(s.ads->IsShowAd);
  EXPECT_EQ(host::Time::timeScale(), 1.f);
}

TEST(AdsTest, EndsAtTimeScaleOne) {
  // name, providers, switch, preferred index, the calls expected.
  struct Case {
    const char* name;
    int providers;
    const char* switchName;
    Ads preferred;
    std::vector<std::string> interstitial;
    std::vector<std::string> rewarded;
  };
  const Case cases[] = {
      {"late reward", 1, "ad-late-reward", Ads::Admob, {"callback", "interstitialEnd"}, {"rewardEnd", "reward"}},
      {"no reward", 1, "ad-no-reward", Ads::Admob, {"callback", "interstitialEnd"}, {"rewardEnd"}},
      {"declined", 1, "ad-show-declined", Ads::Admob, {"callback", "interstitialEnd"}, {"rewardEnd"}},
      {"no providers", 0, nullptr, Ads::Admob, {"callback", "interstitialEnd"}, {"rewardEnd"}},
      {"preferred outside", 1, "ad-load-fails", static_cast<Ads>(3), {"callback", "interstitialEnd"}, {"rewardEnd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdScene s(c.providers);
    if (c.switchName) host::ClientSwitches::Set(c.switchName);
    s.ads->m_interstitial_Type = s.ads->m_rewardedVideo_Type = c.preferred;
    s.ads->LoadInterstitial();
    s.ads->LoadRewardedVideo();
    s.driver.Step(3);
    if (c.providers && !host::ClientSwitches::On("ad-load-fails")) {
      ASSERT_TRUE(s.StepUntil([&] { return s.ads->IsAdRewardedReady() && s.ads->IsAdInterstitialReady(); }));
    }

    s.ads->ShowInterstitial(s.Note("callback"), true);
    ASSERT_TRUE(s.StepUntil([&] { return !s.ads->IsShowAd; }));
    EXPECT_EQ(s.calls, c.interstitial);
    s.calls.clear();
    s.ads->ShowRewardedVideo("InGame", s.Note("reward"));
    ASSERT_TRUE(s.StepUntil([&] { return !s.ads->IsShowAd && s.calls.size() >= c.rewarded.size(); }));
    s.driver.Step(2);
    EXPECT_EQ(s.calls, c.rewarded);
    EXPECT_EQ(host::Time::timeScale(), 1.f);
  }
}

TEST(AdsTest, PaidImpressionsSendRevenueInSinglePrecision) {
  const auto folder = std::filesystem::temp_directory_path() / "brillora_ads_revenue";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  AdClient::Config config = AdScene::Instant();
  config.paidMicros = 1234567;
  config.currency = "EUR";
  AdScene s(1, config);
  host::Analytics::SetAttributionFile(folder / "attribution.jsonl");
  s.ads->LoadInterstitial();
  ASSERT_TRUE(s.StepUntil([&] { return s.ads->IsAdInterstitialReady(); }));
  s.ads->ShowInterstitial({}, true);
  ASSERT_TRUE(s.StepUntil([&] { return !s.ads->IsShowAd; }));
  s.driver.Step(2);
  std::ifstream in(folder / "attribution.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  const auto json = nlohmann::json::parse(line);
  EXPECT_EQ(json["event"], "adRevenue");
  EXPECT_EQ(json["params"]["source"], "admob_sdk");
  EXPECT_EQ(json["params"]["currency"], "EUR");
  EXPECT_EQ(json["params"]["revenue"].get<double>(), static_cast<double>(1.234567f));
  EXPECT_NE(json["params"]["revenue"].get<double>(), 1.234567);
  EXPECT_TRUE(s.driver.HasLog("[AdMob] HandleAdPaidEvent : end"));
}

TEST(AdsTest, ThePlaceholderCoversTheScreenAndItsCloseButtonEndsTheAdWithoutReward) {
  AdClient::Config config = AdScene::Instant();
  config.countdownSeconds = 30;
  AdScene s(1, config);
  s.driver.SetScreenSize(640, 1136);
  auto* cam = host::GameObject::Create("UICamera");
  cam->SetLayer(host::Camera::kUiLayer);
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<host::Camera>(host::Camera::Role::UI);
  s.ads->LoadRewardedVideo();
  ASSERT_TRUE(s.StepUntil([&] { return s.ads->IsAdRewardedReady(); }));
  s.ads->ShowRewardedVideo("Shop", s.Note("reward"));
  s.driver.Step();
  AdMob_Manager* admob = s.providers[0];
  ASSERT_TRUE(admob->overlay() && admob->overlay()->activeInHierarchy());
  s.driver.Click(admob->closeButton());
  ASSERT_TRUE(s.StepUntil([&] { return !s.ads->IsShowAd; }));
  EXPECT_EQ(s.calls, std::vector<std::string>{"rewardEnd"});
  EXPECT_FALSE(admob->overlay()->activeInHierarchy());
}

TEST(AdsTest, BannersHaveHeightsOnceLoadedAndNoneWithoutProviders) {
  {
    AdScene none(0);
    EXPECT_EQ(none.ads->AdMob_Height(), 0.f);
    none.ads->Banner_Top_Show();  // nothing to show, nothing breaks
  }
  AdScene s;
  s.driver.SetScreenSize(640, 1136);
  s.ads->LoadBanner();
  ASSERT_TRUE(s.StepUntil([&] { return s.ads->AdMob_Medium_Height() > 0 && s.ads->AdMob_Height() > 0; }));
  EXPECT_FLOAT_EQ(s.ads->AdMob_Medium_Height(), 250.f);
  s.ads->Banner_Bottom_Show();
  s.driver.Step();
  EXPECT_TRUE(s.providers[0]->bottomBanner()->activeInHierarchy());
  s.ads->BannerDestory();
  s.ads->Banner_Bottom_Show();  // acts on a destroyed banner: nothing shows
  s.driver.Step();
  EXPECT_FALSE(s.providers[0]->bottomBanner()->activeInHierarchy());
}

}  // namespace

#include "host/io/Resources.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/WidgetDrawer.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UIRoot.h"
#include "host/widgets/UISprite.h"

namespace {

TEST(AdsTest, ARewardedAdUpDrawsThePlaceholderOverTheGame) {
  auto renderer = host::sdl::Renderer::CreateOffscreen(640, 1136);
  ASSERT_TRUE(renderer);
  AdClient::Config config = AdScene::Instant();
  config.countdownSeconds = 30;
  AdScene s(1, config);
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  s.driver.SetScreenSize(640, 1136);
  host::sdl::WidgetDrawer drawer(*renderer);
  auto* cam = host::GameObject::Create("UICamera");
  cam->SetLayer(host::Camera::kUiLayer);
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<host::Camera>(host::Camera::Role::UI);
  // A white game screen under the ad.
  host::GameObject* game = host::GameObject::Create("Game");
  game->SetLayer(host::Camera::kUiLayer);
  game->AddComponent<host::UIRoot>();
  auto* screen = game->AddComponent<host::UISprite>();
  screen->SetSpriteName("ui_white");
  screen->SetDimensions(640, 1136);
  s.driver.Step();
  renderer->DrawScene();
  EXPECT_GT(renderer->PixelAt(320, 300).r, 0.9f);

  s.ads->LoadRewardedVideo();
  ASSERT_TRUE(s.StepUntil([&] { return s.ads->IsAdRewardedReady(); }));
  s.ads->ShowRewardedVideo("Shop", s.Note("reward"));
  s.driver.Step();
  renderer->DrawScene();
  renderer->SaveJpeg(std::string(BRILLORA_RES_DIR) + "/../ad_placeholder.jpg");
  // The cover darkens the game; the countdown and the close button are on it.
  EXPECT_LT(renderer->PixelAt(40, 1000).r, 0.2f);
  const auto* countdown = s.providers[0]->overlay()->transform().Find("Countdown");
  ASSERT_TRUE(countdown);
  const std::string text = countdown->gameObject()->GetComponent<host::UILabel>()->text();
  EXPECT_EQ(text.rfind("Reward in ", 0), 0u) << text;
  const host::Color close = renderer->PixelAt(320 + 230 - 40, 568 + 480);  // rows count up from the bottom
  EXPECT_GT(close.r, 0.3f);
}

}  // namespace

#include "host/io/Settings.h"

namespace {

TEST(AdsTest, TheTestFolderMakesTheFirstProviderPreferred) {
  const auto folder = std::filesystem::temp_directory_path() / "brillora_ads_download";
  std::filesystem::remove_all(folder);
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present);
    host::testing::Driver driver;
    if (present) std::filesystem::create_directories(folder / "scp_ads" / "admob");
    host::Settings::Set("download_folder", folder.string());
    host::GameObject* root = host::GameObject::Create("Ads");
    root->SetActive(false);
    AdManager* ads = root->AddComponent<AdManager>();
    ads->m_interstitial_Type = ads->m_rewardedVideo_Type = static_cast<Ads>(2);
    root->SetActive(true);
    EXPECT_EQ(ads->m_interstitial_Type, present ? Ads::Admob : static_cast<Ads>(2));
    EXPECT_EQ(ads->m_rewardedVideo_Type, present ? Ads::Admob : static_cast<Ads>(2));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
