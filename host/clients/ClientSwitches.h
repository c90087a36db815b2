#pragma once
// ClientSwitches: the named failure switches of the phone-service stand-ins.
//
// Each stand-in names its switches in its own header ("ad-load-fails", "buy-cancelled", ...) and
// reads them here when it acts, so a test or a tool (`--switch NAME`) can make any of them fail
// without touching the game. Every switch is off after Reset (the driver's ResetHost). Any thread.

#include <string>
#include <string_view>
#include <vector>

namespace host {

class ClientSwitches {
 public:
  // Turns a switch on or off. False (and nothing changes) for a name no stand-in knows.
  static bool Set(std::string_view name, bool on = true);
  // Whether the switch is on.
  static bool On(std::string_view name);
  // Every switch name the stand-ins know, in a stable order (for a tool's help text).
  static const std::vector<std::string>& Known();
  // Every switch off.
  static void Reset();
};

}  // namespace host
