#pragma once
// BoardEvent: a static multicast event of the board (a piece pressed, a move that stands).
//
// Add gives a token that Remove takes back; Invoke calls the listeners in the order added, over a
// copy, so a listener may remove itself (or another) while being called.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class BoardEvent {
 public:
  using Listener = std::function<void(Args...)>;

  std::uint64_t Add(Listener listener) {
    listeners_.push_back({++last_, std::move(listener)});
    return last_;
  }
  void Remove(std::uint64_t token) {
    std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  void Invoke(Args... args) const {
    const auto copy = listeners_;
    for (const Entry& e : copy) e.listener(args...);
  }

 private:
  struct Entry {
    std::uint64_t token;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  std::uint64_t last_ = 0;
};
