#pragma once
// AdMob_Manager: the ad provider on the device's ad network client (host::AdClient). Every report
// of the client arrives on the client's thread and is posted to the frame thread, where alone the
// ready flags change and the callbacks run. On the desktop the client's full-screen ad is a
// placeholder with a countdown and a close button, and its banners are placeholder strips; this
// provider draws them with the user interface's widgets, over everything else.
//
// Its ids are settings: "admob_app_id", "admob_banner_top_id", "admob_banner_bottom_id",
// "admob_interstitial_id", "admob_rewarded_id"; "admob_is_test" turns test mode on.

#include <cstdint>
#include <string>

#include "host/clients/AdClient.h"
#include "host/core/Object.h"
#include "services/AdBase.h"

namespace host {
class GameObject;
class UILabel;
}  // namespace host

class AdMob_Manager : public AdBase {
 public:
  bool isTest = false;
  std::string App_Id;
  std::string m_bannerAd_Top_Id;
  std::string m_bannerAd_Bottom_Id;
  std::string m_interstitialAd_Id;
  std::string m_rewardedVideoAd_Id;

  // Raised when the top banner has loaded; nothing in the game sets it.
  static inline Callback BannerCall;

  bool IsAdRewardedReady() const override;
  bool IsAdInterstitialReady() const override { return m_isInterstitialAd; }
  bool IsBannerReady() const override { return m_isBannerAd; }
  void LoadInterstitial() override;
  bool ShowInterstitial(Callback callback) override;
  void LoadRewardedVideo() override;
  bool ShowRewardedVideo(Callback rewardSucceedCall, Callback closeCall) override;
  void LoadBanner() override;
  void BannerDestory() override;
  void Banner_Top_Show() override;
  void Banner_Bottom_Show() override;
  void Banner_Top_Hide() override;
  void Banner_Bottom_Hide() override;
  void ShowRewardedVideoLog(std::string_view log) override;

  // The placeholder's objects (null until an ad first shows): the full-screen cover with its countdown text,
  // its close button, and the two banner strips.
  host::GameObject* overlay() const { return overlay_.get(); }
  host::GameObject* closeButton() const { return close_.get(); }
  host::GameObject* topBanner() const { return top_.get(); }
  host::GameObject* bottomBanner() const { return bottom_.get(); }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  host::AdClient::Listener Listen(host::AdClient::Format format);
  void HandleAdPaidEvent(std::int64_t micros, const std::string& currency);
  void BuildPlaceholders();
  void SetHeights();

  host::AdClient::AdId m_bannerAd_Top = 0;
  host::AdClient::AdId m_bannerAd_Bottom = 0;
  bool m_isBannerAd = false;
  host::AdClient::AdId m_interstitialAd = 0;
  bool m_isInterstitialAd = false;
  host::AdClient::AdId m_rewardedVideoAd = 0;
  bool m_isRewardedVideoAd = false;

  host::Ref<host::GameObject> holder_;
  host::Ref<host::GameObject> overlay_;
  host::Ref<host::GameObject> close_;
  host::Ref<host::GameObject> top_;
  host::Ref<host::GameObject> bottom_;
  host::Ref<host::UILabel> countdown_;
};
