#pragma once
// Vibrator: the phone shake of the big pair blasts, over the host's vibrator device.
//
// Every call is gated by isVibrator, which starts false and which nothing in the game sets (tests
// do): with it off a call returns at once and nothing reaches the device.

#include <cstdint>
#include <vector>

class Vibrator {
 public:
  static inline bool isVibrator = false;

  static void Vibrate();
  static void Vibrate(std::int64_t milliseconds);
  // An on/off pattern in milliseconds; `repeat` is the index to repeat from, -1 for once.
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static void Cancel();
};
