#include "host/core/Routine.h"

#include <exception>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Frame.h"
#include "host/core/Log.h"
#include "host/core/Time.h"

namespace host {
namespace detail {

struct RoutineTask {
  // Each member starts from its own initialiser: without a constructor of its own the task would
  // also be cleared as a whole first, on top of the clearing of its pooled block.
  RoutineTask() noexcept {}
  // What a resume pass reads of a task it may resume comes first, so it touches one line of it.
  WaitKind kind = WaitKind::NextFrame;
  bool parked = false;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  bool invoke = false;
  int frame = 0;
  double until = 0;
  int endFrame = 0;
  std::uint64_t fixedPass = 0;
  std::shared_ptr<bool> tweenDone;
  Component* owner = nullptr;  // null once stopped or ended
  std::coroutine_handle<> leaf;  // what to resume when the wait is over
  // The started routine, and the innermost child it is awaiting (itself when none); each child's
  // promise leads up to the routine that awaits it.
  Routine::Handle root;
  Routine::Handle innermost;
  std::uint32_t slot = 0;  // its place in `tasks` and `slots`
  std::function<bool()> predicate;
  // What the routine's frames point into (the closure of a started callable); freed after them.
  std::shared_ptr<void> keep;
};

namespace {

constexpr double kTimeSlack = Time::kTimeSlack;

// What a resume pass reads of each task, kept beside `tasks` so that the pass skips a task that is
// not due without loading the task itself. Park, Unpark and Finish keep it equal to the task's own
// fields (an ended task is never parked).
struct Slot {
  double until = 0;
  int frame = 0;
  WaitKind kind = WaitKind::NextFrame;
  bool parked = false;
  bool finished = false;
};

struct State {
  std::vector<std::shared_ptr<RoutineTask>> tasks;  // start order; ended ones dropped between passes
  std::vector<Slot> slots;                          // one for each of `tasks`, at the same place
  RoutineTask* running = nullptr;                   // the innermost; each resume keeps the one it interrupts
  std::uint64_t fixedPasses = 0;
  std::size_t count = 0;
  std::uint64_t started = 0;  // never goes down, not even at Reset
  // Tasks in `tasks` that have ended since the last compaction. A pass steps over them at the cost
  // of a slot each, so they are dropped once they make half of `tasks`: a task's drop then costs the
  // same however many tasks run beside it.
  std::size_t ended = 0;
  // Tasks parked on the waits that have a pass of their own, so a pass with none waiting is skipped.
  std::size_t waitingFixed = 0;
  std::size_t waitingEnd = 0;
  int passes = 0;  // resume passes under way; only the outermost compacts `tasks`
};
State state;

RoutineTask* Current() { return state.running; }

std::size_t* WaitCounter(WaitKind kind) {
  if (kind == WaitKind::FixedUpdate) return &state.waitingFixed;
  if (kind == WaitKind::EndOfFrame) return &state.waitingEnd;
  return nullptr;
}

void Unpark(RoutineTask& task) {
  if (!task.parked) return;
  task.parked = false;
  state.slots[task.slot].parked = false;
  if (std::size_t* n = WaitCounter(task.kind)) --*n;
}

// Takes the task off its owner's list; the owner no longer counts it.
void Detach(RoutineTask& task) {
  if (!task.owner) return;
  auto& list = Routines::Owned(*task.owner);
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == &task) {
      list.erase(it);
      break;
    }
  task.owner = nullptr;
}

void Finish(RoutineTask& task) {
  if (task.finished) return;
  task.finished = true;
  Unpark(task);
  state.slots[task.slot].finished = true;
  --state.count;
  ++state.ended;
  Detach(task);
  // Innermost first, so no frame outlives the one that awaits it. Locals' destructors run here.
  while (Routine::Handle h = task.innermost) {
    task.innermost = h == task.root ? Routine::Handle{} : Routine::Handle::from_address(h.promise().parent.address());
    h.destroy();
  }
  task.root = {};
  task.leaf = {};
  task.predicate = nullptr;
  task.tweenDone.reset();
  task.keep.reset();
}

void Resume(RoutineTask& task) {
  std::coroutine_handle<> leaf = task.leaf;
  task.leaf = {};
  Unpark(task);
  if (task.predicate) task.predicate = nullptr;
  if (task.tweenDone) task.tweenDone.reset();
  RoutineTask* const outer = state.running;
  state.running = &task;
  task.running = true;
  leaf.resume();
  task.running = false;
  state.running = outer;
  if (task.stopped || task.root.done()) Finish(task);
}

void StopTask(RoutineTask& task) {
  if (task.finished || task.stopped) return;
  if (!task.running) {
    Finish(task);
    return;
  }
  // Stopped from inside itself (or a routine it started): its frames are destroyed once it gives
  // control back; from now on it counts as stopped.
  task.stopped = true;
  Detach(task);
}

std::string OwnerName(const Component* owner) {
  return owner && owner->gameObject() ? owner->gameObject()->name() : std::string();
}

bool Later(const RoutineTask& t) { return Time::frameCount() > t.frame; }

// Step 6: is the wait over?
bool Due(const RoutineTask& t) {
  switch (t.kind) {
    case WaitKind::NextFrame: return Later(t);
    case WaitKind::Seconds: return Later(t) && Time::timeAsDouble() + kTimeSlack >= t.until;
    case WaitKind::SecondsRealtime: return Later(t) && Time::unscaledTimeAsDouble() + kTimeSlack >= t.until;
    case WaitKind::Until: return Later(t) && t.predicate && t.predicate();
    case WaitKind::While: return Later(t) && !(t.predicate && t.predicate());
    case WaitKind::Tween: return t.tweenDone && *t.tweenDone;
    case WaitKind::EndOfFrame:
    case WaitKind::FixedUpdate: return false;
  }
  return false;
}

// What a pass can tell of a task from its slot alone.
enum class Verdict { No, Yes, Ask };

// Step 6 by the slot: the timed waits are decided there, those on a predicate or a tween ask the task.
[[gnu::always_inline]] inline Verdict DueBySlot(const Slot& s) {
  const bool later = Time::frameCount() > s.frame;
  // Most waits are for the next frame.
  if (s.kind == WaitKind::NextFrame) return later ? Verdict::Yes : Verdict::No;
  switch (s.kind) {
    case WaitKind::NextFrame: return later ? Verdict::Yes : Verdict::No;
    case WaitKind::Seconds:
      return later && Time::timeAsDouble() + kTimeSlack >= s.until ? Verdict::Yes : Verdict::No;
    case WaitKind::SecondsRealtime:
      return later && Time::unscaledTimeAsDouble() + kTimeSlack >= s.until ? Verdict::Yes : Verdict::No;
    case WaitKind::Until:
    case WaitKind::While:
    case WaitKind::Tween: return Verdict::Ask;
    case WaitKind::EndOfFrame:
    case WaitKind::FixedUpdate: return Verdict::No;
  }
  return Verdict::No;
}

// Drops the ended tasks, both arrays alike, in order; read from the slots, so the tasks that stay
// are loaded only when they move.
void Compact() {
  const std::size_t n = state.slots.size();
  std::size_t kept = 0;
  while (kept < n && !state.slots[kept].finished) ++kept;
  for (std::size_t i = kept; i < n; ++i) {
    if (state.slots[i].finished) continue;
    state.tasks[kept] = std::move(state.tasks[i]);
    state.slots[kept] = state.slots[i];
    state.tasks[kept]->slot = static_cast<std::uint32_t>(kept);
    ++kept;
  }
  state.tasks.resize(kept);
  state.slots.resize(kept);
}

// `bySlot` rules out what it can from the slot; `due` decides the rest on the task.
template <class BySlot, class Pred>
void ResumeWhere(BySlot bySlot, Pred due) {
  ++state.passes;
  // Tasks started during the pass wait for the next one. Nothing leaves `tasks` during a pass, so
  // each task stays put while it runs (the arrays may grow: no reference is kept across a resume).
  const std::size_t n = state.tasks.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Slot& slot = state.slots[i];
    // Parked in the slot is parked in the task, and an ended task is never parked.
    if (!slot.parked) continue;
    const Verdict verdict = bySlot(slot);
    if (verdict == Verdict::No) continue;
    RoutineTask& task = *state.tasks[i];
    if (task.running) continue;
    if (verdict == Verdict::Ask) {
      if (!due(task)) continue;
      // A predicate may have stopped it.
      if (task.finished || !task.parked) continue;
    }
    Resume(task);
  }
  if (--state.passes == 0 && state.ended != 0 && state.ended * 2 >= state.tasks.size()) {
    state.ended = 0;
    Compact();
  }
}

// What every wait does first: the running routine leaves any wait it was in and parks at `leaf`.
// Null outside a routine.
RoutineTask* StartParking(std::coroutine_handle<> leaf, WaitKind kind) {
  RoutineTask* task = Current();
  if (!task) {
    Log::Error("A routine waited outside StartCoroutine; it is dropped");
    return nullptr;
  }
  Unpark(*task);
  task->leaf = leaf;
  task->parked = true;
  task->kind = kind;
  return task;
}

// What every wait does last: the frame it parked in and when it is due, in its slot.
void EndParking(RoutineTask& task, int frame, double until) {
  task.frame = frame;
  task.fixedPass = state.fixedPasses;
  task.until = until;
  state.slots[task.slot] = Slot{until, frame, task.kind, true};
}

// Most waits carry no predicate and no tween: what they would move is skipped while both sides
// are empty.
void Park(std::coroutine_handle<> leaf, Wait& wait, std::shared_ptr<bool>* tweenDone) {
  RoutineTask* task = StartParking(leaf, wait.kind);
  if (!task) {
    wait.predicate = nullptr;
    return;
  }
  if (std::size_t* n = WaitCounter(wait.kind)) ++*n;
  if (wait.predicate || task->predicate) task->predicate = std::move(wait.predicate);
  if (tweenDone) {
    task->tweenDone = std::move(*tweenDone);
  } else if (task->tweenDone) {
    task->tweenDone.reset();
  }
  const int frame = Time::frameCount();
  // The end of frame is read by its own wait alone, so the phase is asked only for that one.
  if (wait.kind == WaitKind::EndOfFrame) {
    const Frame::Phase phase = Frame::phase();
    const bool beforeEnd = phase != Frame::Phase::Idle && phase < Frame::Phase::EndOfFrame;
    task->endFrame = beforeEnd ? frame : frame + 1;
  }
  const double base = wait.kind == WaitKind::SecondsRealtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  EndParking(*task, frame, base + wait.seconds);
}

// Park for the next frame, the wait of nearly every step of a fall or a motion: no counter, no
// predicate or tween to take over, no phase to ask.
void ParkForNextFrame(std::coroutine_handle<> leaf) {
  RoutineTask* task = StartParking(leaf, WaitKind::NextFrame);
  if (!task) return;
  if (task->predicate) task->predicate = nullptr;
  if (task->tweenDone) task->tweenDone.reset();
  // As Park adds the wait's 0 s: the same bits, -0 too.
  EndParking(*task, Time::frameCount(), Time::timeAsDouble() + 0.0);
}

}  // namespace

void WaitAwaiter::await_suspend(std::coroutine_handle<> leaf) {
  if (wait_.kind == WaitKind::NextFrame && !wait_.predicate) {
    ParkForNextFrame(leaf);
    return;
  }
  Park(leaf, wait_, nullptr);
}

bool TweenAwaiter::await_suspend(std::coroutine_handle<> leaf) {
  auto done = std::make_shared<bool>(false);
  tween_->AddFinishListener([done] { *done = true; });
  if (*done) return false;  // finished already: go on at once
  Wait wait{WaitKind::Tween, 0, {}};
  Park(leaf, wait, &done);
  return true;
}

RoutineHandle Routines::Start(Component& owner, Routine routine, bool invoke, std::shared_ptr<void> keep) {
  if (!routine) return {};
  GameObject* go = owner.gameObject();
  if (!owner.liveness()->object || !go || !go->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + (go ? go->name() : std::string()) +
                 "' is inactive");
    return {};
  }
  auto task = std::allocate_shared<RoutineTask>(ObjectMemory::SharedAllocator<RoutineTask>{});
  task->owner = &owner;
  task->invoke = invoke;
  task->root = routine.Release();
  task->innermost = task->root;
  task->leaf = task->root;
  task->keep = std::move(keep);
  task->slot = static_cast<std::uint32_t>(state.tasks.size());
  RoutineTask& started = *task;
  Owned(owner).push_back(&started);
  ++state.count;
  ++state.started;
  RoutineHandle handle(task);
  state.tasks.push_back(std::move(task));
  state.slots.emplace_back();
  Resume(started);
  return handle;
}

void Routines::Stop(Component& owner, const RoutineHandle& handle) {
  std::shared_ptr<RoutineTask> task = handle.task_.lock();
  if (!task || task->finished || task->stopped) return;
  if (task->owner != &owner) {
    Log::Warning("StopCoroutine on '" + OwnerName(&owner) + "': the routine belongs to a component of '" +
                 OwnerName(task->owner) + "' and goes on; stop it through its own component or its handle");
    return;
  }
  StopTask(*task);
}

void Routines::StopAll(Component& owner, bool invokesOnly) {
  std::vector<RoutineTask*>& owned = Owned(owner);
  if (owned.empty()) return;
  // Taken off the owner first, in start order, so each stop is constant work.
  std::vector<RoutineTask*> mine;
  mine.swap(owned);
  std::vector<RoutineTask*> kept;
  for (RoutineTask* task : mine) {
    if (invokesOnly && !task->invoke) {
      kept.push_back(task);
      continue;
    }
    task->owner = nullptr;
    StopTask(*task);
  }
  // Routines started by the stopped ones' destructors stay after those kept.
  kept.insert(kept.end(), owned.begin(), owned.end());
  owned.swap(kept);
}

void Routines::ResumeFixed() {
  const std::uint64_t pass = ++state.fixedPasses;
  if (state.waitingFixed == 0) return;
  ResumeWhere([](const Slot& s) { return s.kind == WaitKind::FixedUpdate ? Verdict::Ask : Verdict::No; },
              [pass](const RoutineTask& t) { return t.kind == WaitKind::FixedUpdate && t.fixedPass < pass; });
}

void Routines::ResumeDue() {
  ResumeWhere([](const Slot& s) { return DueBySlot(s); }, [](const RoutineTask& t) { return Due(t); });
}

void Routines::ResumeEndOfFrame() {
  if (state.waitingEnd == 0) return;
  const int frame = Time::frameCount();
  ResumeWhere([](const Slot& s) { return s.kind == WaitKind::EndOfFrame ? Verdict::Ask : Verdict::No; },
              [frame](const RoutineTask& t) { return t.kind == WaitKind::EndOfFrame && t.endFrame <= frame; });
}

std::size_t Routines::Count() { return state.count; }

std::uint64_t Routines::Started() { return state.started; }

std::vector<RoutineTask*>& Routines::Owned(Component& owner) { return owner.routines_; }

void Routines::Forget(Component& owner) {
  for (RoutineTask* task : owner.routines_) task->owner = nullptr;
  owner.routines_.clear();
}

void Routines::Reset() {
  std::vector<std::shared_ptr<RoutineTask>> tasks;
  tasks.swap(state.tasks);
  for (auto& t : tasks) {
    t->owner = nullptr;  // the scene may be gone already
    Finish(*t);
  }
  state = State{};
}

}  // namespace detail

bool RoutineHandle::IsRunning() const {
  std::shared_ptr<detail::RoutineTask> task = task_.lock();
  return task && !task->finished && !task->stopped;
}

void RoutineHandle::Stop() const {
  if (std::shared_ptr<detail::RoutineTask> task = task_.lock()) detail::StopTask(*task);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  detail::RoutineTask* task = detail::Current();
  Log::Exception("Routine on '" + detail::OwnerName(task ? task->owner : nullptr) + "' stopped: " + what);
  if (task) detail::StopTask(*task);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  std::coroutine_handle<> parent = finished.promise().parent;
  if (!parent) return std::noop_coroutine();  // the started routine: its task sees it done
  detail::RoutineTask* task = detail::Current();
  if (task && task->innermost == finished) task->innermost = Handle::from_address(parent.address());
  finished.destroy();
  if (task && task->stopped) return std::noop_coroutine();
  return parent;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) {
  child.promise().parent = parent;
  if (detail::RoutineTask* task = detail::Current()) task->innermost = child;
  return child;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return detail::Routines::Start(*this, std::move(routine), false);
}

void Component::StopCoroutine(const RoutineHandle& handle) { detail::Routines::Stop(*this, handle); }

void Component::StopAllCoroutines() { detail::Routines::StopAll(*this, false); }

namespace {
Routine InvokeAfter(std::function<void()> call, float seconds) {
  co_await Seconds(seconds);
  if (call) call();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> call, float seconds) {
  return detail::Routines::Start(*this, InvokeAfter(std::move(call), seconds), true);
}

void Component::CancelInvoke() { detail::Routines::StopAll(*this, true); }

}  // namespace host
