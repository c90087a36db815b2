// The simulator's small-block heap: blocks of every size are whole and apart, a freed block serves
// the next of its size, and blocks move safely between threads, also past a thread's end.

#include <cstdint>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SmallBlockHeap.h"

namespace {

TEST(SmallBlockHeapTest, BlocksOfEverySizeAreWholeApartAndReused) {
  if (!SmallBlockHeap::Active()) GTEST_SKIP() << "left out in sanitizer builds";
  std::vector<unsigned char*> blocks;
  for (std::size_t size = 0; size <= 600; ++size) {
    auto* p = static_cast<unsigned char*>(::operator new(size));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
    EXPECT_EQ(SmallBlockHeap::Owns(p), SmallBlockHeap::ClassBytes(size) != 0) << size;
    std::memset(p, static_cast<int>(size & 0xff), size);
    blocks.push_back(p);
  }
  // Every block still holds its own fill once all are written: none overlaps another.
  for (std::size_t size = 0; size < blocks.size(); ++size)
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(blocks[size][i], size & 0xff) << size;
  for (std::size_t size = 0; size < blocks.size(); ++size) ::operator delete(blocks[size]);
  // The last block freed of a class is the next one handed out for any size of that class.
  void* a = ::operator new(40);
  ::operator delete(a);
  void* b = ::operator new(33);
  EXPECT_EQ(a, b) << "33 and 40 bytes share the 48-byte class";
  ::operator delete(b);
}

TEST(SmallBlockHeapTest, BlocksCrossThreadsAndOutliveTheThreadThatFreedThem) {
  if (!SmallBlockHeap::Active()) GTEST_SKIP() << "left out in sanitizer builds";
  // Made here, freed there, and the other way round.
  std::vector<void*> mine;
  for (int i = 0; i < 1000; ++i) mine.push_back(::operator new(24));
  void* theirs = nullptr;
  std::thread([&] {
    for (void* p : mine) ::operator delete(p);
    theirs = ::operator new(200);
    std::memset(theirs, 7, 200);
  }).join();
  EXPECT_EQ(static_cast<unsigned char*>(theirs)[199], 7);
  ::operator delete(theirs);

  // A block freed by a thread that then ends is handed to a thread that runs short of its class.
  void* freed = nullptr;
  std::thread([&] {
    freed = ::operator new(490);
    ::operator delete(freed);
  }).join();
  void* reused = nullptr;
  std::thread([&] { reused = ::operator new(496); }).join();
  EXPECT_EQ(reused, freed);
  ::operator delete(reused);
}

}  // namespace
