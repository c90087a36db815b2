#pragma once
// Singleton<T>: the find-or-create scene singleton base (the sound manager, the table manager).
//
// Instance() gives the one T of the scene: the one it gave before while that object lives, else the
// first active T in the scene, else a T on a new object named after the type. The instance is held
// as a handle, so after a scene load destroys it the next call finds or makes a fresh one instead
// of handing out a dangling pointer.
//
//   class SoundManager : public Singleton<SoundManager> { ... };
//   SoundManager::Instance()->PlayEffect("click");

#include "frame/TypeName.h"
#include "host/core/Component.h"

template <class T>
class Singleton : public host::Component {
 public:
  static T* Instance() {
    if (T* live = instance.get()) return live;
    T* found = host::FindObjectOfType<T>();
    if (!found) found = host::GameObject::Create(TypeName<T>())->template AddComponent<T>();
    instance = found;
    return found;
  }

 protected:
  static inline host::Ref<T> instance;
};
