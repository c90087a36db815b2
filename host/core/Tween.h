#pragma once
// Tween: the base of every running tween and sequence of the one tween engine (TweenEngine.h).
//
// Tweens are shared objects: the engine keeps each one while it runs; game code keeps a TweenPtr to
// control it. A finished tween (completed or killed) stays a valid, inert object. Killing never
// completes: the completion callback does not run. The engine advances every tween in step 7 of the
// frame (Frame.h).

#include <functional>
#include <memory>

namespace host {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();

  // Running: started (or waiting for its delay) and neither completed nor killed.
  bool IsActive() const;
  // Ran to its end (the last loop for a finite loop count).
  bool IsComplete() const;
  // Stops at once. With complete=true it first jumps to its end state and runs its callbacks.
  void Kill(bool complete = false);
  // Jumps to the end state and completes (an endless loop ends where its current loop ends).
  void Complete();

  // Called once when the tween completes or is killed (routines wait on this); listeners added after
  // that run at once.
  void AddFinishListener(std::function<void()> listener);
  // The object (or value) the tween works on, for kill-by-target; null for a sequence.
  const void* target() const { return target_; }

 protected:
  Tween() = default;
  const void* target_ = nullptr;

 private:
  friend class TweenEngine;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace host
