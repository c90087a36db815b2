// The shared blocks (liveness records, routine frames) across threads: the main thread takes no lock
// for its own, so what other threads free must still come back to it, and no block may be handed to
// two holders at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "host/core/ObjectMemory.h"

using namespace host;

namespace {

TEST(ObjectMemorySharedTest, ABlockFreedOnAnotherThreadComesBackToTheMainThread) {
  if (!ObjectMemory::Pooled()) GTEST_SKIP() << "the sanitizer build uses the general allocator";
  // A size no other test takes, so the lists of its class hold only what this test leaves there.
  constexpr std::size_t kSize = 1000;
  std::vector<void*> mine;
  for (int i = 0; i < 8; ++i) mine.push_back(ObjectMemory::AllocateShared(kSize));
  std::thread([&] {
    for (void* p : mine) ObjectMemory::FreeShared(p, kSize);
  }).join();
  // The main thread's own list of the class is empty now: its next takes are those blocks, zeroed.
  std::vector<void*> again;
  for (int i = 0; i < 8; ++i) {
    auto* p = static_cast<unsigned char*>(ObjectMemory::AllocateShared(kSize));
    EXPECT_TRUE(std::all_of(p, p + kSize, [](unsigned char b) { return b == 0; }));
    again.push_back(p);
  }
  std::sort(mine.begin(), mine.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, mine);
  // Freed on the main thread and taken on another: the other thread gets blocks of its own side.
  for (void* p : again) ObjectMemory::FreeShared(p, kSize);
  void* theirs = nullptr;
  std::thread([&] {
    theirs = ObjectMemory::AllocateShared(kSize);
    std::memset(theirs, 0x5a, kSize);
  }).join();
  EXPECT_EQ(std::find(again.begin(), again.end(), theirs), again.end());
  ObjectMemory::FreeShared(theirs, kSize);
}

TEST(ObjectMemorySharedTest, BlocksTakenAndFreedOnManyThreadsAtOnceAreNeverShared) {
  if (!ObjectMemory::Pooled()) GTEST_SKIP() << "the sanitizer build uses the general allocator";
  // Each holder fills its blocks with its own mark and checks it before freeing; blocks also cross
  // to another thread to be freed there, as a handle's last copy does.
  struct Held {
    std::uint32_t* block;
    std::size_t size;
    std::uint32_t mark;
  };
  std::mutex handoverLock;
  std::vector<Held> handover;
  std::atomic<int> wrong{0};
  auto check = [&](const Held& h) {
    for (std::size_t i = 0; i < h.size / sizeof(std::uint32_t); ++i)
      if (h.block[i] != h.mark) {
        ++wrong;
        break;
      }
    ObjectMemory::FreeShared(h.block, h.size);
  };
  auto work = [&](std::uint32_t id) {
    std::vector<Held> held;
    for (std::uint32_t n = 0; n < 20000; ++n) {
      const std::size_t size = 16 + 16 * ((n * 7 + id) % 8);
      auto* block = static_cast<std::uint32_t*>(ObjectMemory::AllocateShared(size));
      const std::uint32_t mark = id << 24 | n;
      std::fill(block, block + size / sizeof(std::uint32_t), mark);
      held.push_back({block, size, mark});
      if (held.size() < 16) continue;
      if (n % 3 == 0) {
        const std::lock_guard<std::mutex> lock(handoverLock);
        handover.push_back(held.front());
      } else {
        check(held.front());
      }
      held.erase(held.begin());
      if (n % 5 == 0) {
        std::vector<Held> taken;
        {
          const std::lock_guard<std::mutex> lock(handoverLock);
          taken.swap(handover);
        }
        for (const Held& h : taken) check(h);
      }
    }
    for (const Held& h : held) check(h);
  };
  std::vector<std::thread> others;
  for (std::uint32_t id = 1; id <= 3; ++id) others.emplace_back(work, id);
  work(0);  // the main thread, beside them
  for (std::thread& t : others) t.join();
  for (const Held& h : handover) check(h);
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
