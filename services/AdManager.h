#pragma once
// AdManager: the game's one door to ads. This desktop build has no ad network, so it holds no
// provider: loads do nothing, nothing is ever ready, banners have no height, and a show reports its
// end at once, so no caller waits for an ad that never comes: an interstitial's callback runs (but
// ShowInterstitialEndCall is not raised: an ad that never showed must not count towards the
// ad-removal offer), and a rewarded ad gives no reward and raises ShowRewardEndCall. Music and the
// time scale are left alone, since no ad covers the game.

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "frame/Singleton.h"

class AdManager : public Singleton<AdManager> {
 public:
  using Callback = std::function<void()>;

  // True while an ad covers the game (never here).
  bool IsShowAd = false;

  void LoadInterstitial() {}
  void LoadRewardedVideo() {}
  void LoadBanner() {}
  bool IsAdInterstitialReady() const { return false; }
  bool IsAdRewardedReady() const { return rewardedReady; }
  // A stand-in rewarded ad for the simulator and the tests: ready, watched whole at once.
  bool rewardedReady = false;
  // Interstitials asked for (each reports its end at once here).
  int interstitialRequests = 0;

  void ShowInterstitial(Callback callback, bool isNotCheck);
  // `log` names the place in the game that offers the ad.
  void ShowRewardedVideo(std::string_view log, Callback rewardSucceedCall);

  void Banner_Top_Show() {}
  void Banner_Bottom_Show() {}
  void Banner_Top_Hide() {}
  void Banner_Bottom_Hide() {}
  void BannerDestory() {}
  float AdMob_Height() const { return 0; }
  float AdMob_Medium_Height() const { return 0; }

  // Listeners of the ends of shows; Subscribe returns a token for Unsubscribe.
  static std::uint64_t SubscribeShowInterstitialEndCall(Callback listener);
  static std::uint64_t SubscribeShowRewardEndCall(Callback listener);
  static void Unsubscribe(std::uint64_t token);

  void Awake() override;
  void OnDestroy() override;

 private:
  static void Raise(const std::map<std::uint64_t, Callback>& listeners);
  static inline std::map<std::uint64_t, Callback> interstitialEnd_;
  static inline std::map<std::uint64_t, Callback> rewardEnd_;
  static inline std::uint64_t nextToken_ = 1;
};
