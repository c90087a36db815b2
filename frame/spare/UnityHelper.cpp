/*
 * Builds the path from the object upward, putting each parent's name and the token in front; a
 * root gives its bare name.
 */
#include "frame/spare/UnityHelper.h"

#include <stdexcept>

#include "host/core/GameObject.h"

std::string UnityHelper::getPath(const host::GameObject* object, std::string_view token) {
  if (!object) throw std::invalid_argument("Object cannot be null");
  std::string path = object->name();
  for (const host::Transform* t = object->transform().parent(); t; t = t->parent())
    path = t->gameObject()->name() + std::string(token) + path;
  return path;
}
