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
  // What every resume pass reads of every task comes first, so a pass touches one line a task.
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
  // The started routine first, then each child it is awaiting, down to the innermost.
  std::vector<Routine::Handle> chain;
  std::function<bool()> predicate;
  // What the routine's frames point into (the closure of a started callable); freed after them.
  std::shared_ptr<void> keep;
};

namespace {

constexpr double kTimeSlack = Time::kTimeSlack;

struct State {
  std::vector<std::shared_ptr<RoutineTask>> tasks;  // start order; ended ones dropped after a pass
  std::vector<RoutineTask*> running;                // innermost last
  std::uint64_t fixedPasses = 0;
  std::size_t count = 0;
  std::uint64_t started = 0;  // never goes down, not even at Reset
  bool ended = false;  // some task in `tasks` has ended since the last compaction
  // Tasks parked on the waits that have a pass of their own, so a pass with none waiting is skipped.
  std::size_t waitingFixed = 0;
  std::size_t waitingEnd = 0;
  int passes = 0;  // resume passes under way; only the outermost compacts `tasks`
};
State state;

RoutineTask* Current() { return state.running.empty() ? nullptr : state.running.back(); }

std::size_t* WaitCounter(WaitKind kind) {
  if (kind == WaitKind::FixedUpdate) return &state.waitingFixed;
  if (kind == WaitKind::EndOfFrame) return &state.waitingEnd;
  return nullptr;
}

void Unpark(RoutineTask& task) {
  if (!task.parked) return;
  task.parked = false;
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
  --state.count;
  state.ended = true;
  Detach(task);
  // Innermost first, so no frame outlives the one that awaits it. Locals' destructors run here.
  while (!task.chain.empty()) {
    Routine::Handle h = task.chain.back();
    task.chain.pop_back();
    h.destroy();
  }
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
  state.running.push_back(&task);
  task.running = true;
  leaf.resume();
  task.running = false;
  state.running.pop_back();
  if (task.stopped || task.chain.front().done()) Finish(task);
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

template <class Pred>
void ResumeWhere(Pred due) {
  ++state.passes;
  // Tasks started during the pass wait for the next one. Nothing leaves `tasks` during a pass, so
  // each task stays put while it runs.
  const std::size_t n = state.tasks.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask& task = *state.tasks[i];
    if (task.finished || !task.parked || task.running) continue;
    if (!due(task)) continue;
    // A predicate may have stopped it.
    if (task.finished || !task.parked) continue;
    Resume(task);
  }
  if (--state.passes == 0 && state.ended) {
    state.ended = false;
    std::erase_if(state.tasks, [](const std::shared_ptr<RoutineTask>& t) { return t->finished; });
  }
}

// Most waits carry no predicate and no tween: what they would move is skipped while both sides
// are empty.
void Park(std::coroutine_handle<> leaf, Wait& wait, std::shared_ptr<bool>* tweenDone) {
  RoutineTask* task = Current();
  if (!task) {
    Log::Error("A routine waited outside StartCoroutine; it is dropped");
    wait.predicate = nullptr;
    return;
  }
  Unpark(*task);
  task->leaf = leaf;
  task->parked = true;
  task->kind = wait.kind;
  if (std::size_t* n = WaitCounter(wait.kind)) ++*n;
  if (wait.predicate || task->predicate) task->predicate = std::move(wait.predicate);
  if (tweenDone) {
    task->tweenDone = std::move(*tweenDone);
  } else if (task->tweenDone) {
    task->tweenDone.reset();
  }
  const int frame = Time::frameCount();
  task->frame = frame;
  task->fixedPass = state.fixedPasses;
  const Frame::Phase phase = Frame::phase();
  const bool beforeEnd = phase != Frame::Phase::Idle && phase < Frame::Phase::EndOfFrame;
  task->endFrame = beforeEnd ? frame : frame + 1;
  const double base = wait.kind == WaitKind::SecondsRealtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  task->until = base + wait.seconds;
}

}  // namespace

void WaitAwaiter::await_suspend(std::coroutine_handle<> leaf) { Park(leaf, wait_, nullptr); }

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
  task->chain.push_back(routine.Release());
  task->leaf = task->chain.front();
  task->keep = std::move(keep);
  Owned(owner).push_back(task.get());
  ++state.count;
  ++state.started;
  state.tasks.push_back(task);
  Resume(*task);
  return RoutineHandle(task);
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
  ResumeWhere([pass](const RoutineTask& t) { return t.kind == WaitKind::FixedUpdate && t.fixedPass < pass; });
}

void Routines::ResumeDue() { ResumeWhere(Due); }

void Routines::ResumeEndOfFrame() {
  if (state.waitingEnd == 0) return;
  const int frame = Time::frameCount();
  ResumeWhere([frame](const RoutineTask& t) { return t.kind == WaitKind::EndOfFrame && t.endFrame <= frame; });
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
  if (task && !task->chain.empty() && task->chain.back() == finished) task->chain.pop_back();
  finished.destroy();
  if (task && task->stopped) return std::noop_coroutine();
  return parent;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(std::coroutine_handle<> parent) {
  child.promise().parent = parent;
  if (detail::RoutineTask* task = detail::Current()) task->chain.push_back(child);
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
