#pragma once
// MonoSingleton<T>: the thread-guarded singleton base that survives scene loads. No class of the
// game derives from it; it is kept for the code that may.
//
// Instance(): once any T has been destroyed (the application is taken to be quitting) it logs a
// warning and gives null. Otherwise, under the lock: the instance it gave before while it lives;
// else the first T of the scene (an error is logged when there is more than one); else a T on a new
// object "(singleton) <type>" that survives scene loads. The lock is recursive, so a T whose Awake
// asks for Instance() does not dead-lock. A derived OnDestroy must call MonoSingleton's.

#include <mutex>
#include <string>

#include "frame/TypeName.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"

template <class T>
class MonoSingleton : public host::Component {
 public:
  static T* Instance() {
    if (applicationIsQuitting) {
      Util::Debug::LogWarning("[Singleton] Instance '" + TypeName<T>() +
                              "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (T* live = _instance.get()) return live;
    const auto all = host::FindObjectsOfType<T>();
    T* found = all.empty() ? nullptr : all.front();
    _instance = found;
    if (all.size() > 1) {
      Util::Debug::LogError(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
          "scene might fix it.");
      return found;
    }
    if (!found) {
      const std::string name = "(singleton) " + TypeName<T>();
      host::GameObject* object = host::GameObject::Create(name);
      found = object->template AddComponent<T>();
      _instance = found;
      host::GameObject::DontDestroyOnLoad(object);
      Util::Debug::Log("[Singleton] An instance of " + TypeName<T>() + " is needed in the scene, so '" + name +
                       "' was created with DontDestroyOnLoad.");
    } else {
      Util::Debug::Log("[Singleton] Using instance already created: " + found->gameObject()->name());
    }
    return found;
  }

  void OnDestroy() override { applicationIsQuitting = true; }

 protected:
  static inline host::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;
};
