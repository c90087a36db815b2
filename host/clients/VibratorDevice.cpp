/*
 * Appends one entry per call to a shared list, which Calls exposes and Reset empties; the kind
 * says which fields count.
 */
#include "host/clients/VibratorDevice.h"

namespace host {

namespace {
std::vector<VibratorCall>& Record() {
  static std::vector<VibratorCall> calls;
  return calls;
}
}  // namespace

void VibratorDevice::Vibrate() { Record().push_back({VibratorCall::Kind::Pulse, 0, {}, -1}); }

void VibratorDevice::Vibrate(std::int64_t milliseconds) {
  Record().push_back({VibratorCall::Kind::Duration, milliseconds, {}, -1});
}

void VibratorDevice::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  Record().push_back({VibratorCall::Kind::Pattern, 0, pattern, repeat});
}

void VibratorDevice::Cancel() { Record().push_back({VibratorCall::Kind::Cancel, 0, {}, -1}); }

// This is the live list, not a copy: later requests grow it and may invalidate references to its
// entries.
const std::vector<VibratorCall>& VibratorDevice::Calls() { return Record(); }

void VibratorDevice::Reset() { Record().clear(); }

}  // namespace host
