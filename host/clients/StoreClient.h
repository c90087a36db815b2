#pragma once
// StoreClient: the desktop stand-in for the phone's store-purchase service.
//
// Buy records a test purchase, with no money taken, as one JSON line in "store.jsonl" of the client
// data folder (ClientRecord), and reports its outcome to the listener on the frame thread in the
// next frame. A purchase whose line cannot be written fails. Frame thread only.
//
// Switches (ClientSwitches): "buy-cancelled" (the player backs out), "buy-failed" (the store refuses).

#include <functional>
#include <string>

namespace host {

class StoreClient {
 public:
  enum class Outcome { Purchased, Cancelled, Failed };
  using Listener = std::function<void(int kind, Outcome outcome)>;

  // The one receiver of purchase outcomes (the game's goods grant); empty for none.
  static void SetListener(Listener listener);
  // Starts buying the product `kind` (a product number, named in the record as `name`).
  static void Buy(int kind, const std::string& name);
  // Purchases started whose outcome has not been reported yet.
  static int Pending();

  static const char* OutcomeName(Outcome outcome);

  // No listener, nothing pending.
  static void Reset();
};

}  // namespace host
