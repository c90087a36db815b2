/*
 * Gathers callbacks under a mutex and runs them as a batch with the lock released, so a callback
 * may itself post without deadlock.
 */
#include "host/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace host {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> calls;
};

// Never destroyed: a thread may still post while the program exits.
Queue& Q() {
  static Queue& q = *new Queue;
  return q;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> call) {
  // Calling an empty function would throw during the drain, so it is dropped here.
  if (!call) return;
  Queue& q = Q();
  std::lock_guard lock(q.mutex);
  q.calls.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    // The swap empties the shared list and keeps the lock brief.
    batch.swap(q.calls);
  }
  for (auto& call : batch) call();
}

void MainThreadQueue::Clear() {
  Queue& q = Q();
  std::lock_guard lock(q.mutex);
  q.calls.clear();
}

}  // namespace host
