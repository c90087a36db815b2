#pragma once
// ZorvSingleton<T>: the module host's find-or-create holder of one scene component.
//
// GetInstance looks for an existing T in the scene on its first call (FindOnce) or on every call
// (FindAlways), and when none is found makes one on a new object named after T (CreateSimple). The
// instance is held as a handle, so one destroyed reads as none.

#include <cstdint>

#include "frame/TypeName.h"
#include "host/core/Component.h"

enum class SingletonFindOption : std::int32_t { DontFind = 0, FindOnce = 1, FindAlways = 2 };
enum class SingletonCreateOption : std::int32_t { DontCreate = 0, CreateSimple = 1, LoadPrefab = 2 };

template <class T>
class ZorvSingleton {
 public:
  SingletonFindOption find;
  SingletonCreateOption create;
  bool first = true;
  host::Ref<T> instance;

  ZorvSingleton(SingletonFindOption f, SingletonCreateOption c) : find(f), create(c) {}

  T* GetInstance() {
    if (!instance && find != SingletonFindOption::DontFind && first) instance = host::FindObjectOfType<T>();
    if (!instance && find == SingletonFindOption::FindAlways && !first) instance = host::FindObjectOfType<T>();
    // There are no templates to load from, so LoadPrefab makes nothing.
    if (!instance && create == SingletonCreateOption::CreateSimple)
      instance = host::GameObject::Create(TypeName<T>())->template AddComponent<T>();
    first = false;
    return instance.get();
  }
  bool HasInstance() const { return static_cast<bool>(instance); }
  void SetInstance(T* component) { instance = component; }
  bool IsActive() const { return instance && instance->gameObject()->activeInHierarchy(); }
  // Destroys the held instance's object at once.
  void Clear() {
    if (T* held = instance.get()) host::Object::DestroyImmediate(held->gameObject());
  }
};
