#include "host/core/ObjectMemory.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <new>

#include "host/core/Sanitized.h"

namespace host {
namespace {

constexpr bool kPooled = !kSanitized;

// Size classes of 16 bytes up to kLargest; blocks are carved from chunks taken from the general
// allocator and never returned (the pool keeps the peak of a play for the next one).
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kChunk = 64 * 1024;

// Sizes the pool does not hold go to the general allocator.
constexpr bool Bypassed(std::size_t size) { return !kPooled || size == 0 || size > kLargest; }
constexpr std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

struct FreeBlock {
  FreeBlock* next;
};

// Cleared by the library's memset, which is the quickest for these sizes. Knowing the size a
// whole number of 16 bytes, the compiler would put a string instruction in its place, whose
// start-up costs more than the clearing of a few hundred bytes; the empty asm hides the size.
void Clear(void* block, std::size_t size) {
  asm("" : "+r"(size));
  std::memset(block, 0, size);
}

// Plain data with constant initialisation: usable before any constructor and after every destructor
// at exit (objects destroyed from static destructors still come back here).
struct Pool {
  FreeBlock* free[kClasses];
  char* chunkNext;
  char* chunkEnd;

  void* Take(std::size_t size) {
    const std::size_t k = ClassOf(size);
    const std::size_t rounded = (k + 1) * kStep;
    void* block;
    if (FreeBlock* f = free[k]) {
      free[k] = f->next;
      // The next block of this class has waited cold since it was freed: its link is read at the
      // next take, and its lines are cleared then.
      __builtin_prefetch(f->next, 1);
      block = f;
    } else {
      if (static_cast<std::size_t>(chunkEnd - chunkNext) < rounded) {
        // The rest of the old chunk stays unused; it is smaller than the block asked for.
        chunkNext = static_cast<char*>(::operator new(kChunk));
        chunkEnd = chunkNext + kChunk;
      }
      block = chunkNext;
      chunkNext += rounded;
    }
    Clear(block, rounded);
    return block;
  }
  void Give(void* block, std::size_t size) {
    const std::size_t k = ClassOf(size);
    auto* f = static_cast<FreeBlock*>(block);
    f->next = free[k];
    free[k] = f;
  }
};

constinit Pool objects{};
// Liveness records and routine frames: the main thread (the frame thread) makes and drops nearly
// all of them and keeps lists of its own, without the lock; other threads share `shared` behind
// it. A block may be freed on either side; the main thread takes what the others freed once its own
// list of that size runs dry, so blocks that cross over are not lost.
constinit Pool mainShared{};
constinit Pool shared{};
constinit std::atomic_flag sharedLock = ATOMIC_FLAG_INIT;

struct SharedGuard {
  SharedGuard() {
    while (sharedLock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~SharedGuard() { sharedLock.clear(std::memory_order_release); }
};

// 0 not asked yet, 1 the main thread, 2 another. Plain data, so usable at any time of a thread's
// life. The main thread's id is the process id (so also in a child after a fork).
constinit thread_local int threadKind = 0;

bool OnMainThread() {
  if (threadKind == 0) threadKind = gettid() == getpid() ? 1 : 2;
  return threadKind == 1;
}

void* TakeOnMainThread(std::size_t size) {
  const std::size_t k = ClassOf(size);
  if (!mainShared.free[k]) {
    const SharedGuard guard;
    mainShared.free[k] = shared.free[k];
    shared.free[k] = nullptr;
  }
  return mainShared.Take(size);
}

}  // namespace

bool ObjectMemory::Pooled() { return kPooled; }

void* ObjectMemory::Allocate(std::size_t size) {
  if (Bypassed(size)) return ::operator new(size);
  return objects.Take(size);
}

void ObjectMemory::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (Bypassed(size)) return ::operator delete(block);
  objects.Give(block, size);
}

void* ObjectMemory::AllocateShared(std::size_t size) {
  if (Bypassed(size)) return ::operator new(size);
  if (OnMainThread()) return TakeOnMainThread(size);
  const SharedGuard guard;
  return shared.Take(size);
}

void ObjectMemory::FreeShared(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (Bypassed(size)) return ::operator delete(block);
  if (OnMainThread()) return mainShared.Give(block, size);
  const SharedGuard guard;
  shared.Give(block, size);
}

}  // namespace host
