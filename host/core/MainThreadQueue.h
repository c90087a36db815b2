#pragma once
// MainThreadQueue: how other threads hand work to the frame thread.
//
// Post may be called from any thread; the callbacks run on the frame thread in step 1 of the next
// frame, in the order posted. A callback posted while the queue drains runs in the following frame.

#include <functional>

namespace host {

class Frame;
namespace testing {
class Driver;
}

class MainThreadQueue {
 public:
  static void Post(std::function<void()> call);

 private:
  friend class Frame;
  friend class testing::Driver;
  // Runs what was posted before the call (step 1).
  static void Drain();
  // Drops everything posted and not yet run.
  static void Clear();
};

}  // namespace host
