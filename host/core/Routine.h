#pragma once
// Routine: a C++20 coroutine that runs across frames, owned by a component.
//
//   Routine Blink(Component* self) {
//     for (;;) { self->gameObject()->SetActive(...); co_await Seconds(0.5f); }
//   }
//   RoutineHandle h = StartCoroutine(Blink(this));
//
// Safe forms. A coroutine's frame keeps its parameters (by value) and nothing else, so:
//   StartCoroutine(Co_Fall(item, 3))        a function or member coroutine taking what it needs as
//                                           parameters: the usual form; `this` is safe, since a
//                                           routine never outlives its component
//   StartCoroutine([this, item]() -> Routine { ... })
//                                           a lambda handed over uncalled: the routine keeps the
//                                           closure alive as long as it runs; capture by value
//   StartCoroutine([&] { ... }())           WRONG: the closure is a temporary that dies at the end
//                                           of the statement, and the routine reads freed memory at
//                                           its first resume. Likewise never capture the caller's
//                                           locals by reference in any routine, and never take a
//                                           parameter by reference or string_view that a wait
//                                           could outlive.
//
// A Routine does nothing until Component::StartCoroutine runs it, at once and inside the caller,
// up to its first wait. Resumption is done by the frame (Frame.h):
//   NextFrame()          step 6 of the next frame (also under time scale 0)
//   Seconds(t)           step 6 of the first later frame whose scaled time is at least start + t;
//                        never while the time scale is 0 (for t > 0)
//   SecondsRealtime(t)   the same on unscaled time
//   Until(pred)          step 6 of the first later frame in which pred() is true
//   While(pred)          step 6 of the first later frame in which pred() is false
//   EndOfFrame()         step 10 of this frame (of the next one when waited during step 10 or
//                        between frames)
//   WaitForFixedUpdate() right after the next FixedUpdate pass in step 3
//   co_await Child()     runs the child routine at once; the parent resumes the moment the child
//                        ends, inside the same call: a child that ends without waiting never
//                        suspends its parent
//   co_await tween       step 6 of the first frame after the tween (or sequence) completed or was
//                        killed; a finished (or null) tween does not wait at once
// Every wait but the last two lasts at least until the next frame. A routine stops when its
// component's object leaves the active hierarchy or is destroyed, when the component is destroyed,
// and by StopCoroutine/StopAllCoroutines or its handle's Stop; stopping destroys the coroutine frame
// (its locals' destructors run then; a routine that stops itself is destroyed when it next gives
// control back, and its handle reads as not running from the moment of the stop). An exception
// escaping a routine is logged and stops the routine with every parent up to the one started.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/core/ObjectMemory.h"
#include "host/core/Tween.h"

namespace host {

class Component;

namespace detail {
struct RoutineTask;
class Routines;

enum class WaitKind { NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, FixedUpdate, Tween };

struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;
};

// The awaiter behind NextFrame(), Seconds() and the other waits.
class WaitAwaiter {
 public:
  explicit WaitAwaiter(Wait wait) : wait_(std::move(wait)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> leaf);
  void await_resume() const noexcept {}

 private:
  Wait wait_;
};

class TweenAwaiter {
 public:
  explicit TweenAwaiter(TweenPtr tween) : tween_(std::move(tween)) {}
  bool await_ready() const noexcept { return !tween_; }
  bool await_suspend(std::coroutine_handle<> leaf);
  void await_resume() const noexcept {}

 private:
  TweenPtr tween_;
};

}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> parent;  // set while a parent awaits this routine as a child
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();
    // Frames come and go by the hundred each play: pooled blocks (a frame may end on any thread).
    static void* operator new(std::size_t size) { return ObjectMemory::AllocateShared(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { ObjectMemory::FreeShared(frame, size); }
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine that never started is destroyed with its object.
  ~Routine();

  // True while it holds a coroutine that has not been started.
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Runs this routine as a child of the awaiting routine.
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{std::exchange(handle_, {})}; }

  // Takes the coroutine out (the caller now owns it).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// A weak handle to a started routine; empty once the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // False from the moment the routine ended or was stopped (also when it stopped itself).
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  // Stops the routine, whoever calls it (from inside the routine too); nothing if it already ended.
  void Stop() const;

 private:
  friend class detail::Routines;
  friend class Component;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
  std::weak_ptr<detail::RoutineTask> task_;
};

inline detail::WaitAwaiter NextFrame() { return detail::WaitAwaiter({detail::WaitKind::NextFrame, 0, {}}); }
inline detail::WaitAwaiter Seconds(float t) { return detail::WaitAwaiter({detail::WaitKind::Seconds, t, {}}); }
inline detail::WaitAwaiter SecondsRealtime(float t) {
  return detail::WaitAwaiter({detail::WaitKind::SecondsRealtime, t, {}});
}
inline detail::WaitAwaiter Until(std::function<bool()> pred) {
  return detail::WaitAwaiter({detail::WaitKind::Until, 0, std::move(pred)});
}
inline detail::WaitAwaiter While(std::function<bool()> pred) {
  return detail::WaitAwaiter({detail::WaitKind::While, 0, std::move(pred)});
}
inline detail::WaitAwaiter EndOfFrame() { return detail::WaitAwaiter({detail::WaitKind::EndOfFrame, 0, {}}); }
inline detail::WaitAwaiter WaitForFixedUpdate() { return detail::WaitAwaiter({detail::WaitKind::FixedUpdate, 0, {}}); }

// `co_await tween` (also a sequence).
inline detail::TweenAwaiter operator co_await(TweenPtr tween) { return detail::TweenAwaiter(std::move(tween)); }

namespace detail {

// The frame's side of the routines (Frame.h and the scene graph call these).
class Routines {
 public:
  // `keep` is freed after the routine's frames (the closure a started callable's frames point into).
  static RoutineHandle Start(Component& owner, Routine routine, bool invoke, std::shared_ptr<void> keep = {});
  // A handle of another component's routine is refused with a warning.
  static void Stop(Component& owner, const RoutineHandle& handle);
  static void StopAll(Component& owner, bool invokesOnly);
  // Step 3, after each FixedUpdate pass.
  static void ResumeFixed();
  // Step 6.
  static void ResumeDue();
  // Step 10.
  static void ResumeEndOfFrame();
  // Number of routines running (started and not ended).
  static std::size_t Count();
  // Number of routines ever started: a walk compares it to tell whether its hooks started any.
  static std::uint64_t Started();
  // Stops every routine (their frames are destroyed) and forgets them.
  static void Reset();
  // The owner's running routines, in start order.
  static std::vector<RoutineTask*>& Owned(Component& owner);
  // The owner is being freed with routines still running (torn down without hooks): they forget it.
  static void Forget(Component& owner);
};

}  // namespace detail
}  // namespace host
