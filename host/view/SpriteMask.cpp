#include "host/view/SpriteMask.h"

#include "host/view/DrawnChanges.h"

namespace host {

// A drawer may hold the address; another mask made there later must not pass for this one.
SpriteMask::~SpriteMask() {
  if (watched_) Told();
}

void SpriteMask::Told() const {
  watched_ = false;
  DrawnChanges::Push(static_cast<const Component*>(this));
}

}  // namespace host
