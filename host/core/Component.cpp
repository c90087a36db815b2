#include "host/core/Component.h"

#include "host/core/SceneGraph.h"

namespace host {

Component::~Component() {
  ++walkVersion_;
  if (!routines_.empty()) detail::Routines::Forget(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  ++walkVersion_;
  SceneGraph::Refresh(*this);
  SceneGraph::EnabledChanged(*this);
}

void Component::SetUpdating(bool updating) {
  if (updating == updating_) return;
  updating_ = updating;
  SceneGraph::Refresh(*this);
}

void Component::SetLateUpdating(bool updating) {
  if (updating == lateUpdating_) return;
  lateUpdating_ = updating;
  SceneGraph::Refresh(*this);
}

}  // namespace host
