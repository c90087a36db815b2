#pragma once
// BoardEvent: a static multicast event of the board (a piece pressed, a move that stands).
//
// Add gives a token that Remove takes back; Invoke calls the listeners in the order added, over a
// copy, so a listener may remove itself (or another) while being called.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class BoardEvent {
 public:
  using Listener = std::function<void(Args...)>;

  std::uint64_t Add(Listener listener) {
    listeners_.push_back({++last_, std::move(listener), false});
    return last_;
  }
  // Tokens rise in the order added, so the entry is found by halving. A removed entry is only
  // emptied, and the list is compacted once half of it is empty: a board's cells all leave at its
  // teardown, first added first, and taking each out of the front would move all the rest each time.
  void Remove(std::uint64_t token) {
    const auto it = std::lower_bound(listeners_.begin(), listeners_.end(), token,
                                     [](const Entry& e, std::uint64_t t) { return e.token < t; });
    if (it == listeners_.end() || it->token != token || it->removed) return;
    it->removed = true;
    it->listener = nullptr;
    if (++removed_ * 2 < listeners_.size()) return;
    std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
    removed_ = 0;
  }
  void Clear() {
    listeners_.clear();
    removed_ = 0;
  }
  bool empty() const { return listeners_.size() == removed_; }
  void Invoke(Args... args) const {
    const auto copy = listeners_;
    for (const Entry& e : copy)
      if (!e.removed) e.listener(args...);
  }

 private:
  struct Entry {
    std::uint64_t token;
    Listener listener;
    bool removed = false;
  };
  std::vector<Entry> listeners_;
  std::size_t removed_ = 0;  // emptied entries still in the list
  std::uint64_t last_ = 0;
};
