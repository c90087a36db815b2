#pragma once
// PushClient: the desktop stand-in for the phone's push-message client.
//
// It keeps one setting, whether the device's token registers itself with the push service at
// start-up. The flag lives in "push.json" in the stand-ins' data folder (ClientRecord), so it
// holds across runs; with no folder set it lives in memory only. On by default, as a fresh install
// registers. A file that cannot be read or written costs one log line; the flag in memory stays
// what was asked. Frame thread only.

namespace host {

class PushClient {
 public:
  static bool AutoInitEnabled();
  static void SetAutoInitEnabled(bool enabled);
  // Forgets the flag in memory; the next read takes it from the file again (the driver's ResetHost).
  static void Reset();
};

}  // namespace host
