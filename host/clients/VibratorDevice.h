#pragma once
// VibratorDevice: the desktop stand-in for the phone's vibrator service.
//
// A desktop has no vibrator: each request (a pulse with no duration, a duration, or an on/off
// pattern with its repeat index, -1 for once) and each cancel is recorded, in order, and drives
// nothing. Tests read the record and clear it with Reset. Frame thread only.

#include <cstdint>
#include <vector>

namespace host {

struct VibratorCall {
  enum class Kind { Pulse, Duration, Pattern, Cancel };
  Kind kind = Kind::Pulse;
  std::int64_t milliseconds = 0;       // Duration
  std::vector<std::int64_t> pattern;  // Pattern
  int repeat = -1;                     // Pattern
};

class VibratorDevice {
 public:
  static void Vibrate();
  static void Vibrate(std::int64_t milliseconds);
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static void Cancel();

  // Every call since the last Reset, oldest first.
  static const std::vector<VibratorCall>& Calls();
  static void Reset();
};

}  // namespace host
