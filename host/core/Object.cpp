#include "host/core/Object.h"

#include "host/core/SceneGraph.h"

namespace host {
namespace {
std::uint64_t nextId = 1;
}

Object::Object()
    : liveness_(std::allocate_shared<detail::Liveness>(ObjectMemory::SharedAllocator<detail::Liveness>{})),
      id_(nextId++) {
  liveness_->object = this;
}

Object::~Object() { liveness_->object = nullptr; }

void Object::Destroy(Object* object, float delay) { SceneGraph::ScheduleDestroy(object, delay); }

void Object::DestroyImmediate(Object* object) { SceneGraph::DestroyNow(object); }

}  // namespace host
