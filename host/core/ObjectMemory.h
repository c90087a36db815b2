#pragma once
// ObjectMemory: where game objects, components and their liveness records live.
//
// A play builds and tears down thousands of objects and components, and the general allocator
// pays most for the teardown (every block freed one by one, merged back into its arena). Here each
// size class of blocks keeps a free list: a freed block waits for the next object of its size, and
// nothing is given back to the system. Every block handed out is zeroed, so an object made in a
// reused block starts exactly as one made in fresh memory, whatever the block held before.
//
// Objects are made and destroyed on the frame thread only (the scene graph is not shared), so the
// object blocks take no lock. Liveness records (and routine frames) are freed wherever their last
// handle is dropped, which may be another thread, so they have a pool of their own: the main
// thread's side of it takes no lock, other threads share theirs behind one.
//
// Builds with the address sanitizer use the general allocator instead, so it still catches a use
// of a destroyed object's memory.

#include <cstddef>
#include <memory>

namespace host {

class ObjectMemory {
 public:
  // False in sanitizer builds, where every block comes from the general allocator.
  static bool Pooled();

  // Blocks for objects (frame thread only): larger sizes go to the general allocator.
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;

  // Blocks for liveness records and their shared counts (any thread).
  static void* AllocateShared(std::size_t size);
  static void FreeShared(void* block, std::size_t size) noexcept;

  // The allocator std::allocate_shared takes for a liveness record.
  template <class T>
  struct SharedAllocator {
    using value_type = T;
    SharedAllocator() = default;
    template <class U>
    SharedAllocator(const SharedAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateShared(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeShared(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SharedAllocator<U>&) const {
      return true;
    }
  };
};

}  // namespace host
