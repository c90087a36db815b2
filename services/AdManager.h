#pragma once
// AdManager: the game's one door to ads. It drives a list of providers (AdBase) and adds the game's
// own rules: a preferred provider per format with fall-back to the others in list order, the
// interstitial cool-down of the clock, music and time frozen while a full-screen ad is up, hand-overs
// that wait while the app is paused, a reload after every shown ad and one analytics event per
// rewarded show.
//
// A show that no provider takes (none loaded, or no providers at all, or a preferred index outside
// the list) ends as if the ad had closed at once: an interstitial's callback runs, a rewarded ad
// gives no reward. A reward reported after its ad closed only calls back: music and time are left
// as the close restored them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "host/core/Object.h"
#include "services/AdBase.h"

class AdManager : public Singleton<AdManager> {
 public:
  using Callback = std::function<void()>;

  // The providers, in order of fall-back.
  std::vector<host::Ref<AdBase>> AdManagers;
  // Preferred providers (indices into AdManagers).
  Ads m_interstitial_Type = Ads::Admob;
  Ads m_rewardedVideo_Type = Ads::Admob;
  // From the request of a full-screen ad until its close hand-over has run.
  bool IsShowAd = false;
  // The host's last pause notice.
  bool isPaused = false;

  void LoadInterstitial();
  void LoadRewardedVideo();
  void LoadBanner();
  bool IsAdInterstitialReady() const;
  bool IsAdRewardedReady() const;

  // `isNotCheck` skips the cool-down (neither checked nor started).
  void ShowInterstitial(Callback callback, bool isNotCheck);
  // `log` names the place in the game that offers the ad.
  void ShowRewardedVideo(std::string_view log, Callback rewardSucceedCall);

  void Banner_Top_Show();
  void Banner_Bottom_Show();
  void Banner_Top_Hide();
  void Banner_Bottom_Hide();
  void BannerDestory();
  float AdMob_Height() const;
  float AdMob_Medium_Height() const;

  // Listeners of the ends of shows; Subscribe returns a token for Unsubscribe. Any thread.
  static std::uint64_t SubscribeShowInterstitialEndCall(Callback listener);
  static std::uint64_t SubscribeShowRewardEndCall(Callback listener);
  static void Unsubscribe(std::uint64_t token);

  // The test switch: a folder "scp_ads/admob" under the download folder setting makes provider 0
  // preferred for both formats.
  void Awake() override;
  void OnDestroy() override;

 private:
  using Listeners = std::map<std::uint64_t, Callback>;
  struct Multicast {
    std::mutex mutex;
    std::shared_ptr<const Listeners> list = std::make_shared<const Listeners>();
  };
  static Multicast& interstitialEnd();
  static Multicast& rewardEnd();
  static std::uint64_t Add(Multicast& to, Callback listener);
  static void Raise(Multicast& which);

  std::vector<AdBase*> Providers() const;
  // Resumes `then` once the app is not paused (at once when it is not).
  void AfterPause(Callback then);

  std::uint64_t pauseToken_ = 0;
};
