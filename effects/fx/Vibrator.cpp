/*
 * Forwards each call to the host's device. Cancel is gated by the flag too, so stop a running
 * pattern before clearing isVibrator.
 */
#include "effects/fx/Vibrator.h"

#include "host/clients/VibratorDevice.h"

void Vibrator::Vibrate() {
  if (isVibrator) host::VibratorDevice::Vibrate();
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
  if (isVibrator) host::VibratorDevice::Vibrate(milliseconds);
}

void Vibrator::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  if (isVibrator) host::VibratorDevice::Vibrate(pattern, repeat);
}

void Vibrator::Cancel() {
  if (isVibrator) host::VibratorDevice::Cancel();
}
