#pragma once
// WindowAds: the ad calls the windows make (banners, whether an ad is showing, the ad-free state),
// in one place. None of the banner calls happens while the player owns the ad-free state.

class WindowAds {
 public:
  static bool IsShowAd();
  // The player owns the ad-free state.
  static bool AdsFree();
  static void ShowTopBanner(bool show);
  static void ShowBottomBanner(bool show);
};
