#pragma once
// FreeCoins: what the free-coin buttons share: the current free-coin row, its picture, the offer
// (a notice when no ad is ready, nothing during the cool-down, else the one-button offer), the
// timer text and the grant of a booster row.

#include <functional>
#include <string>

#include "frame/TimeManager.h"

class FreeReward;

class FreeCoins {
 public:
  // The row at FreeRewardnowindex; null (with one line) when the index is outside the table.
  static const FreeReward* CurrentRow();
  // "gold_02" for a gold row, "item_01" to "item_03" for boosters 1 to 3.
  static const char* Picture(const FreeReward& row);
  // The offer of the current row, its accept running `accept`. False when nothing was offered.
  static bool Offer(std::function<void()> accept);
  // "{0:00}:{1:00}" of the whole minutes and seconds left.
  static std::string TimerText(TimeManager::TimeSpan remaining);
  // A booster row: one booster of kind − 1, stored, shown on the heads-up, and the result notice.
  // False (with one line) for a kind that is not a booster.
  static bool GrantBooster(const FreeReward& row);
};
