#include "host/view/InFront.h"

#include "host/core/GameObject.h"
#include "host/view/ViewRegistry.h"

namespace host {
namespace {

std::vector<InFront*>& List() {
  static std::vector<InFront*> list;
  return list;
}

}  // namespace

InFront::~InFront() { detail::Unregister(List(), this); }

void InFront::OnEnable() { detail::Register(List(), this); }

void InFront::OnDisable() { detail::Unregister(List(), this); }

const std::vector<InFront*>& InFront::enabled() { return List(); }

const InFront* InFront::Of(const GameObject& object) {
  if (List().empty()) return nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const InFront* f : List())
      if (f->gameObject() == t->gameObject()) return f;
  }
  return nullptr;
}

}  // namespace host
