#include "host/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace host {
namespace {

std::mutex mutex;
std::vector<std::function<void()>> queue;

}  // namespace

void MainThreadQueue::Post(std::function<void()> call) {
  if (!call) return;
  std::lock_guard lock(mutex);
  queue.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    batch.swap(queue);
  }
  for (auto& call : batch) call();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(mutex);
  queue.clear();
}

}  // namespace host
