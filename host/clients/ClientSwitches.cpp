#include "host/clients/ClientSwitches.h"

#include <algorithm>
#include <mutex>

namespace host {
namespace {

// One list for every stand-in, so an unknown name is caught wherever it is given.
const std::vector<std::string> kKnown = {
    "ad-load-fails", "ad-show-declined", "ad-no-reward",  "ad-late-reward", "sign-in-fails",
    "sign-in-silent", "open-fails",      "read-fails",    "read-empty",     "commit-fails",
    "buy-cancelled", "buy-failed",
};

struct State {
  std::mutex mutex;
  std::vector<std::string> on;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool ClientSwitches::Set(std::string_view name, bool on) {
  if (std::find(kKnown.begin(), kKnown.end(), name) == kKnown.end()) return false;
  State& s = state();
  std::lock_guard lock(s.mutex);
  std::erase(s.on, std::string(name));
  if (on) s.on.emplace_back(name);
  return true;
}

bool ClientSwitches::On(std::string_view name) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return std::find(s.on.begin(), s.on.end(), name) != s.on.end();
}

const std::vector<std::string>& ClientSwitches::Known() { return kKnown; }

void ClientSwitches::Reset() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.on.clear();
}

}  // namespace host
