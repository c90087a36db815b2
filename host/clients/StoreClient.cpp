#include "host/clients/StoreClient.h"

#include <nlohmann/json.hpp>

#include "host/clients/ClientRecord.h"
#include "host/clients/ClientSwitches.h"
#include "host/core/Log.h"
#include "host/core/MainThreadQueue.h"

namespace host {
namespace {

struct State {
  StoreClient::Listener listener;
  int pending = 0;
  // Reports of an earlier Reset are dropped.
  unsigned generation = 0;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void StoreClient::SetListener(Listener listener) { state().listener = std::move(listener); }

const char* StoreClient::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Purchased: return "purchased";
    case Outcome::Cancelled: return "cancelled";
    case Outcome::Failed: return "failed";
  }
  return "failed";
}

void StoreClient::Buy(int kind, const std::string& name) {
  Outcome outcome = Outcome::Purchased;
  if (ClientSwitches::On("buy-cancelled")) outcome = Outcome::Cancelled;
  if (ClientSwitches::On("buy-failed")) outcome = Outcome::Failed;
  const nlohmann::ordered_json line = {
      {"event", "buy"}, {"params", {{"kind", kind}, {"name", name}, {"test", true}, {"outcome", OutcomeName(outcome)}}}};
  std::string error;
  if (!ClientRecord::Append("store.jsonl", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error)) {
    Log::Warning("StoreClient: " + error);
    outcome = Outcome::Failed;
  }
  State& s = state();
  ++s.pending;
  const unsigned generation = s.generation;
  MainThreadQueue::Post([kind, outcome, generation] {
    State& st = state();
    if (st.generation != generation) return;
    --st.pending;
    if (st.listener) st.listener(kind, outcome);
  });
}

int StoreClient::Pending() { return state().pending; }

void StoreClient::Reset() {
  State& s = state();
  s.listener = nullptr;
  s.pending = 0;
  ++s.generation;
}

}  // namespace host
