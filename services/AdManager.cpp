#include "services/AdManager.h"

void AdManager::Awake() { instance = this; }

void AdManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void AdManager::ShowInterstitial(Callback callback, bool isNotCheck) {
  (void)isNotCheck;
  ++interstitialRequests;
  // Nothing was shown: the caller goes on, and nothing counts it as an ad seen.
  if (callback) callback();
}

void AdManager::ShowRewardedVideo(std::string_view log, Callback rewardSucceedCall) {
  (void)log;
  // No ad network: only the stand-in ad is watched (and rewards); otherwise no reward.
  if (rewardedReady && rewardSucceedCall) rewardSucceedCall();
  Raise(rewardEnd_);
}

std::uint64_t AdManager::SubscribeShowInterstitialEndCall(Callback listener) {
  interstitialEnd_.emplace(nextToken_, std::move(listener));
  return nextToken_++;
}

std::uint64_t AdManager::SubscribeShowRewardEndCall(Callback listener) {
  rewardEnd_.emplace(nextToken_, std::move(listener));
  return nextToken_++;
}

void AdManager::Unsubscribe(std::uint64_t token) {
  interstitialEnd_.erase(token);
  rewardEnd_.erase(token);
}

void AdManager::Raise(const std::map<std::uint64_t, Callback>& listeners) {
  // A listener may unsubscribe while it is told.
  const auto copy = listeners;
  for (const auto& [token, listener] : copy)
    if (listener) listener();
}
