#pragma once
// SmallBlockHeap: the simulator's operator new and delete for small blocks.
//
// A headless play makes and frees hundreds of thousands of small blocks (strings, vectors,
// std::function targets, handles' counts), most of them in bursts when a play builds and tears down
// its scene. The general allocator keeps only a few freed blocks per size at hand and merges the
// rest back into its arena one by one; here every thread keeps a free list per 16-byte size class,
// carved from 64 KB chunks of one reserved region, so a block freed waits for the next of its size.
// Chunks are never handed back: a series of plays reuses the peak of the first. Larger blocks, and
// everything once the region is full, go to the general allocator. A block freed on another thread
// joins that thread's list; a thread that ends hands its lists to the next one that runs short.
//
// Only the simulator's programs (the tool, its tests and the benchmarks) link it; the game keeps the
// general allocator. Builds with the address sanitizer leave it out, so it still sees every block.

#include <cstddef>

class SmallBlockHeap {
 public:
  // False where the replacement is left out (sanitizer builds).
  static bool Active();
  // Whether the block came from the heap's region (for tests).
  static bool Owns(const void* block);
  // The size class a block of `size` bytes is served from, in bytes (0 when the heap does not serve it).
  static std::size_t ClassBytes(std::size_t size);
};
