#include "host/view/DrawnChanges.h"

#include <algorithm>

#include "host/core/Transform.h"

namespace host {

DrawnChanges::Reader::Reader() {
  // The transforms tell of their watched changes here.
  Transform::SetWatchHook([](const Transform& t) { Push(&t); });
  next_ = base_ + list_.size();
  nextReader_ = readers_;
  readers_ = this;
}

DrawnChanges::Reader::~Reader() {
  for (Reader** at = &readers_; *at; at = &(*at)->nextReader_)
    if (*at == this) {
      *at = nextReader_;
      break;
    }
  Trim();  // what only this one still had to read goes
}

void DrawnChanges::Reader::Caught() {
  next_ = base_ + list_.size();
  Trim();
}

void DrawnChanges::Trim() {
  std::uint64_t low = base_ + list_.size();
  for (const Reader* r = readers_; r; r = r->nextReader_) low = std::min(low, r->next_);
  if (low > base_) Drop(low);  // a reader that lost the list holds nothing back
}

void DrawnChanges::Drop(std::uint64_t to) {
  list_.erase(list_.begin(), list_.begin() + static_cast<std::ptrdiff_t>(to - base_));
  base_ = to;
}

void DrawnChanges::Push(const void* what) {
  if (!readers_) return;
  if (list_.size() >= kMostKept) {
    // What the reader furthest on has read goes; those behind it lose the list.
    std::uint64_t high = base_;
    for (const Reader* r = readers_; r; r = r->nextReader_) high = std::max(high, r->next_);
    Drop(high == base_ ? base_ + list_.size() : high);
  }
  list_.push_back(what);
}

}  // namespace host
