#pragma once
// The desktop ad client with no load delay and no countdown under a scene's AdManager, for the
// windows that offer an ad: a loaded rewarded ad is ready, and a shown one plays out whole in the
// next frame (Settle first, so the client's thread has answered).

#include "host/clients/AdClient.h"
#include "host/clients/ClientSwitches.h"
#include "host/testing/Driver.h"
#include "services/AdManager.h"
#include "services/AdMob_Manager.h"

namespace brillora_test {

// Gives `ads` its one provider over the instant client (if it has none) and, with `ready`, a loaded
// rewarded ad.
inline void InstantAds(AdManager& ads, host::testing::Driver& driver, bool ready) {
  host::AdClient::Config config = host::AdClient::Settings();
  config.loadDelaySeconds = 0;
  config.countdownSeconds = 0;
  host::AdClient::Configure(config);
  if (ads.AdManagers.empty()) ads.AdManagers.push_back(ads.gameObject()->AddComponent<AdMob_Manager>());
  if (!ready) return;
  host::ClientSwitches::Set("ad-load-fails", false);
  ads.LoadRewardedVideo();
  host::AdClient::Settle();
  driver.Step();
}

// Frames until `done`, each after the client's thread has made the reports due, so an ad that a
// routine shows a few frames on pays within them however loaded the machine is.
template <class Done>
bool AwaitAd(host::testing::Driver& driver, Done done, int frames = 10) {
  for (int f = 0; f < frames && !done(); ++f) {
    host::AdClient::Settle();
    driver.Step();
  }
  return done();
}

// A rewarded ad ready at once, or no provider at all so none is; the provider comes back when one
// is wanted again.
inline void RewardedReady(AdManager& ads, host::testing::Driver& driver, bool ready) {
  if (!ready) {
    ads.AdManagers.clear();
    return;
  }
  if (ads.AdManagers.empty())
    if (auto* kept = ads.gameObject()->GetComponent<AdMob_Manager>()) ads.AdManagers.push_back(kept);
  InstantAds(ads, driver, true);
}

}  // namespace brillora_test
