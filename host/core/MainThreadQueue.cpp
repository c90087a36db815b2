#include "host/core/MainThreadQueue.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace host {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> calls;
  // Set with each post, so a frame with nothing posted takes no lock.
  std::atomic<bool> any{false};
};

// Never destroyed: a thread may still post while the program exits.
Queue& Q() {
  static Queue& q = *new Queue;
  return q;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> call) {
  if (!call) return;
  Queue& q = Q();
  std::lock_guard lock(q.mutex);
  q.calls.push_back(std::move(call));
  q.any.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
  Queue& q = Q();
  if (!q.any.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(q.mutex);
    batch.swap(q.calls);
    q.any.store(false, std::memory_order_relaxed);
  }
  for (auto& call : batch) call();
}

void MainThreadQueue::Clear() {
  Queue& q = Q();
  std::lock_guard lock(q.mutex);
  q.calls.clear();
  q.any.store(false, std::memory_order_relaxed);
}

}  // namespace host
