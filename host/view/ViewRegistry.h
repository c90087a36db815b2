#pragma once
// ViewRegistry: the lists of counting cameras and colliders that input dispatch walks, kept by
// the components themselves (added on enable, removed on disable and on destruction). Internal to
// host/view and the driver.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace host {
class Camera;
class Collider2D;
}  // namespace host

namespace host::detail {

// A list in enable order that finds its members without a walk: a play builds and tears down
// hundreds of colliders, and a walk per add and remove made that quadratic. Each member keeps the
// number it was added with; the numbers beside the list rise, so a member's place is a binary
// search away.
template <class T>
class ViewList {
 public:
  using const_iterator = typename std::vector<T*>::const_iterator;

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* operator[](std::size_t i) const { return items_[i]; }
  operator const std::vector<T*>&() const { return items_; }

  // Appends `item` unless it is already listed.
  void Add(T* item) {
    auto [it, added] = numbers_.try_emplace(item, next_);
    if (!added) return;
    items_.push_back(item);
    order_.push_back(next_++);
  }

  // Removes `item` if listed; the others keep their order.
  void Remove(T* item) {
    auto it = numbers_.find(item);
    if (it == numbers_.end()) return;
    const auto at = std::lower_bound(order_.begin(), order_.end(), it->second) - order_.begin();
    items_.erase(items_.begin() + at);
    order_.erase(order_.begin() + at);
    numbers_.erase(it);
  }

  void clear() {
    items_.clear();
    order_.clear();
    numbers_.clear();
  }

 private:
  std::vector<T*> items_;
  std::vector<std::uint64_t> order_;  // each item's number, rising, beside items_
  std::unordered_map<T*, std::uint64_t> numbers_;
  std::uint64_t next_ = 0;
};

ViewList<Camera>& Cameras();
ViewList<Collider2D>& Colliders();

template <class T>
void Register(ViewList<T>& list, T* item) {
  list.Add(item);
}
template <class T>
void Unregister(ViewList<T>& list, T* item) {
  list.Remove(item);
}

template <class T>
void Register(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Unregister(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace host::detail
