#pragma once
// AdBase: one ad provider as AdManager drives it. A show returns true when the provider has taken
// the ad and will later call the callbacks it was given (on the frame thread), false when it has
// nothing loaded.

#include <cstdint>
#include <functional>
#include <string_view>

#include "host/core/Component.h"

// An index into AdManager's provider list.
enum class Ads : std::int32_t { Admob = 0 };

class AdBase : public host::Component {
 public:
  using Callback = std::function<void()>;

  // Banner heights in UI units, set by LoadBanner.
  float AdMob_Height = 0;
  float AdMob_Medium_Height = 0;

  virtual bool IsAdRewardedReady() const = 0;
  virtual bool IsAdInterstitialReady() const = 0;
  virtual bool IsBannerReady() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool ShowInterstitial(Callback callback) = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual bool ShowRewardedVideo(Callback rewardSucceedCall, Callback closeCall) = 0;
  virtual void LoadBanner() = 0;
  virtual void BannerDestory() = 0;
  virtual void Banner_Top_Show() = 0;
  virtual void Banner_Bottom_Show() = 0;
  virtual void Banner_Top_Hide() = 0;
  virtual void Banner_Bottom_Hide() = 0;
  // Tells analytics where the rewarded ad just taken was offered.
  virtual void ShowRewardedVideoLog(std::string_view log) = 0;

 protected:
  Callback m_rewardSucceedCall;
  Callback m_interstitialCall;
  Callback m_closeCall;
  Callback m_rewardInterstitialSucceedCall;
};
