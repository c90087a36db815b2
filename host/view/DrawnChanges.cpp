#include "host/view/DrawnChanges.h"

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
  const std::uint64_t end = base_ + list_.size();
  for (const Reader* r = readers_; r; r = r->nextReader_)
    if (r->next_ != end) return;
  base_ = end;
  list_.clear();
}

void DrawnChanges::Push(const void* what) {
  if (!readers_) return;
  if (list_.size() >= kMostKept) {
    base_ += list_.size();
    list_.clear();
  }
  list_.push_back(what);
}

}  // namespace host
