#include "SmallBlockHeap.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "host/core/Sanitized.h"

namespace {

constexpr bool kActive = !host::kSanitized;

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kChunk = 64 * 1024;
// Address space only: pages are taken from the system as they are first written.
constexpr std::size_t kRegion = std::size_t{4} << 30;
constexpr std::size_t kChunks = kRegion / kChunk;

constexpr std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

struct FreeBlock {
  FreeBlock* next;
};

// The region and the size class of each chunk handed out; plain data, usable before any constructor
// runs (the first operator new may come from a static initialiser) and after every destructor.
struct Region {
  std::atomic<char*> base{nullptr};
  std::atomic<std::size_t> nextChunk{0};
  std::uint8_t classOf[kChunks] = {};
  // Lists of threads that ended, per class, behind a spin lock.
  std::atomic_flag orphansLock = ATOMIC_FLAG_INIT;
  FreeBlock* orphans[kClasses] = {};
};
constinit Region region;

char* Base() {
  char* base = region.base.load(std::memory_order_acquire);
  if (base) return base;
  void* mem = mmap(nullptr, kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  char* fresh = mem == MAP_FAILED ? reinterpret_cast<char*>(std::uintptr_t{1}) : static_cast<char*>(mem);
  if (region.base.compare_exchange_strong(base, fresh, std::memory_order_acq_rel)) return fresh;
  if (mem != MAP_FAILED) munmap(mem, kRegion);
  return base;
}

bool InRegion(const void* p) {
  const auto base = reinterpret_cast<std::uintptr_t>(region.base.load(std::memory_order_relaxed));
  // Unsigned, so an address below the region wraps to a large offset.
  return base > 1 && reinterpret_cast<std::uintptr_t>(p) - base < kRegion;
}

struct Cache {
  FreeBlock* free[kClasses];
  // The chunk being carved, per class.
  char* next[kClasses];
  char* end[kClasses];
  bool reaperSet;
};
constinit thread_local Cache cache{};

void Lock() {
  while (region.orphansLock.test_and_set(std::memory_order_acquire)) {
  }
}
void Unlock() { region.orphansLock.clear(std::memory_order_release); }

// Hands an ending thread's lists to the others.
struct Reaper {
  bool armed = false;
  ~Reaper() {
    Lock();
    for (std::size_t k = 0; k < kClasses; ++k) {
      while (FreeBlock* b = cache.free[k]) {
        cache.free[k] = b->next;
        b->next = region.orphans[k];
        region.orphans[k] = b;
      }
    }
    Unlock();
  }
};
thread_local Reaper reaper;

[[gnu::noinline]] void* Refill(std::size_t k) {
  if (!cache.reaperSet) {
    cache.reaperSet = true;
    reaper.armed = true;  // made on first use, so its destructor runs at this thread's end
  }
  Lock();
  FreeBlock* taken = region.orphans[k];
  region.orphans[k] = nullptr;
  Unlock();
  if (taken) {
    cache.free[k] = taken->next;
    return taken;
  }
  const std::size_t bytes = (k + 1) * kStep;
  if (cache.next[k] + bytes > cache.end[k]) {
    char* base = Base();
    if (reinterpret_cast<std::uintptr_t>(base) == 1) return nullptr;
    const std::size_t chunk = region.nextChunk.fetch_add(1, std::memory_order_relaxed);
    if (chunk >= kChunks) return nullptr;
    region.classOf[chunk] = static_cast<std::uint8_t>(k);
    cache.next[k] = base + chunk * kChunk;
    cache.end[k] = cache.next[k] + kChunk;
  }
  void* block = cache.next[k];
  cache.next[k] += bytes;
  return block;
}

inline void* Take(std::size_t size) {
  if (kActive && size <= kLargest) {
    const std::size_t k = ClassOf(size);
    if (FreeBlock* b = cache.free[k]) {
      cache.free[k] = b->next;
      // Fetched ahead: the next take of this class reads that block's link.
      __builtin_prefetch(b->next, 1);
      return b;
    }
    if (void* block = Refill(k)) return block;
  }
  return std::malloc(size == 0 ? 1 : size);
}

// Unused where sanitizer builds leave the operators out.
[[maybe_unused]] inline void Give(void* p) noexcept {
  if (!p) return;
  if (kActive && InRegion(p)) {
    const auto offset = static_cast<std::size_t>(static_cast<char*>(p) - region.base.load(std::memory_order_relaxed));
    const std::size_t k = region.classOf[offset / kChunk];
    auto* b = static_cast<FreeBlock*>(p);
    b->next = cache.free[k];
    cache.free[k] = b;
    return;
  }
  std::free(p);
}

[[maybe_unused]] inline void* TakeOrThrow(std::size_t size) {
  void* p = Take(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

bool SmallBlockHeap::Active() { return kActive; }
bool SmallBlockHeap::Owns(const void* block) { return kActive && block && InRegion(block); }
std::size_t SmallBlockHeap::ClassBytes(std::size_t size) {
  return kActive && size <= kLargest ? (ClassOf(size) + 1) * kStep : 0;
}

#if !defined(BRILLORA_SANITIZED)
void* operator new(std::size_t size) { return TakeOrThrow(size); }
void* operator new[](std::size_t size) { return TakeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Give(p); }
#endif
