#pragma once
// Object: the base of everything that lives in a scene (game objects and components), and Ref<T>,
// the weak handle that reads as null once its object is destroyed.
//
// Objects are owned by the scene graph, never by game code: create game objects with
// GameObject::Create or Instantiate, components with AddComponent, and end them with Destroy
// (deferred to the end of the frame) or DestroyImmediate. A raw pointer is fine where the owner's
// lifetime plainly covers the use; anything kept across frames is a Ref.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "host/core/ObjectMemory.h"

namespace host {

class Object;

namespace detail {
// Shared between an object and its handles; cleared when the object is destroyed.
struct Liveness {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Objects and components live in the pooled blocks of ObjectMemory (sized delete: the deleting
  // destructor passes the size of the most derived class).
  static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { ObjectMemory::Free(block, size); }
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(block, align);  // clang has no sized global delete unless asked for it
  }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::uint64_t GetInstanceID() const { return id_; }

  // Destroys a game object (with its children and components) or a single component at the end of
  // the current frame, or after `delay` seconds of scaled time. Null does nothing.
  static void Destroy(Object* object, float delay = 0.f);
  // Destroys at once: OnDisable and OnDestroy run inside the call and handles read null when it
  // returns; the memory stays until the end of the frame, so the caller may finish its statement.
  static void DestroyImmediate(Object* object);

  // True once Destroy was called (the object still exists until the end of the frame).
  bool IsDestroying() const { return destroying_; }

  const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

 protected:
  std::string name_;

 private:
  friend class SceneGraph;
  std::shared_ptr<detail::Liveness> liveness_;
  std::uint64_t id_;
  bool destroying_ = false;
  // Mirrors liveness_->object != null, read without leaving the object in the frame's passes.
  bool alive_ = true;
};

// A weak handle to an object or component. Reads as null once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : life_(object ? static_cast<const Object*>(object)->liveness() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : life_(other.liveness()) {
    static_assert(std::is_base_of_v<T, U>, "Ref<T> from Ref<U> needs U derived from T");
  }

  T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { life_.reset(); }

  const std::shared_ptr<detail::Liveness>& liveness() const { return life_; }

 private:
  std::shared_ptr<detail::Liveness> life_;
};

}  // namespace host
