#include "host/view/SpriteRenderer.h"

#include "host/view/DrawnChanges.h"

namespace host {

// A drawer may hold the address; another sprite made there later must not pass for this one.
SpriteRenderer::~SpriteRenderer() {
  if (watched_) Told();
}

void SpriteRenderer::Told() const {
  watched_ = false;
  DrawnChanges::Push(static_cast<const Component*>(this));
}

}  // namespace host
