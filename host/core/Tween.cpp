/*
 * Moves a tween along one timeline that begins after its delay, with position_ as the total time
 * played and loop_ as the current loop. Advance uses up the delay and enters PlayHeld, which
 * starts the tween once, walks over the loop ends, shows the state through ShowAt and Apply, and
 * closes with ReachEnd. SeekTo sets the same state without callbacks. User callbacks can kill the
 * tween midway, so finished_ is tested again after them. Finish takes the tween out of the
 * engine's key map and runs the listeners.
 */
#include "host/core/Tween.h"

#include <cmath>
#include <limits>
#include <utility>

#include "host/core/Frame.h"
#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/core/TweenEngine.h"

namespace host {
namespace {
constexpr double kSlack = Time::kTimeSlack;
}

Tween::Rare& Tween::rare() {
  if (!rare_) rare_ = std::make_unique<Rare>();
  return *rare_;
}

Tween::Tween() {
  if (Frame::phase() != Frame::Phase::Idle) bornFrame_ = Time::frameCount();
}

// The engine's key map holds raw pointers, so a tween dropped before its end must leave it here; a
// finished one has left already.
Tween::~Tween() {
  if (finished_) return;
  if (target_) TweenEngine::Unregister(this, target_);
  if (owner_ && owner_ != target_) TweenEngine::Unregister(this, owner_);
}

// A nested tween that completed is not finished_, because SeekTo can still clear complete_ and
// make it active again.
bool Tween::IsActive() const { return !finished_ && !(nested_ && complete_); }

bool Tween::IsComplete() const { return complete_; }

float Tween::Duration(bool includeLoops) const { return static_cast<float>(includeLoops ? FullDuration() : duration_); }

double Tween::FullDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return duration_ * loops_;
}

// At the end loop_ stays on the last index, so after 3 loops it is 2 while the result is 3.
int Tween::CompletedLoops() const { return complete_ ? (loops_ < 0 ? loop_ + 1 : loops_) : loop_; }

TweenPtr Tween::SetDelay(float seconds) {
  if (nested_) {
    // Its place on the sequence's timeline was fixed when it was added.
    Log::Warning("Tween: SetDelay on a tween already in a sequence is ignored; set it before adding the tween");
    return shared_from_this();
  }
  delay_ = seconds > 0 ? seconds : 0;
  // Before the start this begins the wait anew; after it, the new delay no longer affects
  // playback.
  if (!started_) delayLeft_ = delay_;
  return shared_from_this();
}

TweenPtr Tween::SetEase(Ease ease) {
  ease_ = ease;
  return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
  if (nested_) {
    Log::Warning("Tween: SetLoops on a tween already in a sequence is ignored; set it before adding the tween");
    return shared_from_this();
  }
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return shared_from_this();
}

TweenPtr Tween::SetRelative(bool relative) {
  relative_ = relative;
  return shared_from_this();
}

TweenPtr Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return shared_from_this();
}

TweenPtr Tween::SetTarget(const void* target) {
  // A finished tween must not be registered: neither Finish nor the destructor would remove the
  // raw pointer again. The owner's key is left alone, so a target equal to the owner adds no
  // second entry.
  if (!finished_) {
    if (target_ && target_ != owner_) TweenEngine::Unregister(this, target_);
    if (target && target != owner_) TweenEngine::Register(this, target);
  }
  target_ = target;
  return shared_from_this();
}

TweenPtr Tween::OnStart(std::function<void()> callback) {
  rare().onStart = std::move(callback);
  return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return shared_from_this();
}
TweenPtr Tween::OnStepComplete(std::function<void()> callback) {
  rare().onStepComplete = std::move(callback);
  return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> callback) {
  rare().onComplete = std::move(callback);
  return shared_from_this();
}

void Tween::AddFinishListener(std::function<void()> listener) {
  if (!listener) return;
  if (listenersRun_) {
    listener();
    return;
  }
  rare().finishListeners.push_back(std::move(listener));
}

void Tween::Kill(bool complete) {
  if (finished_) return;
  if (complete) Complete();
  if (!finished_) Finish();
}

void Tween::Complete() {
  if (finished_) return;
  auto keep = shared_from_this();  // a callback may drop the last outside reference
  StartOnce();
  if (finished_) return;
  // An endless loop ends with the loop it is in.
  if (loops_ < 0) loops_ = loop_ + 1;
  // An endless tween in loop index 2 has just been given 3 loops, so the length is finite here;
  // with infinity the loop walk in PlayHeld would not end.
  if (!complete_) PlayTo(FullDuration());
  // Completing a tween inside a sequence takes it out of the sequence's hands.
  if (nested_ && !finished_) Finish();
}

void Tween::StartOnce() {
  if (started_) return;
  // Set before the callback, so an OnStart that calls Complete does not start the tween twice.
  started_ = true;
  delayLeft_ = 0;
  Startup();
  if (rare_ && rare_->onStart) rare_->onStart();
}

void Tween::Advance(double dt) {
  if (finished_) return;
  if (bornFrame_ >= 0) {
    // Made earlier in this frame: no time has passed for it yet.
    if (bornFrame_ == Time::frameCount()) dt = 0;
    bornFrame_ = -1;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > kSlack) return;
    // Time beyond the delay is played at once: 0.25 s left and a step of 0.75 s give 0.5 s of
    // play.
    dt = delayLeft_ < 0 ? -delayLeft_ : 0;
    delayLeft_ = 0;
  }
  PlayHeld(position_ + dt);
}

void Tween::ShowAt(int loop, double local) {
  // Odd Yoyo loops mirror the time before easing, so they retrace the same curve: 0.5 s into loop
  // 1 of a 2 s tween gives (2 - 0.5) / 2 = 0.75.
  const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  double eased;
  if (duration_ > 0) {
    const double progress = (backward ? duration_ - local : local) / duration_;
    // Linear (every sequence's default) stays unrounded, so a sequence's items keep their times.
    eased = ease_ == Ease::Linear ? progress : EvaluateEase(ease_, static_cast<float>(progress));
  } else {
    eased = backward ? 0 : 1;
  }
  Apply(eased, loop);
}

void Tween::PlayTo(double t) {
  if (finished_) return;
  auto keep = shared_from_this();  // a callback may drop the last outside reference
  PlayHeld(t);
}

void Tween::PlayHeld(double t) {
  StartOnce();
  if (finished_) return;
  const double full = FullDuration();
  if (duration_ <= 0) {
    // Nothing to play: the end state of the last loop at once.
    const int last = loops_ < 0 ? 0 : loops_ - 1;
    loop_ = last;
    position_ = 0;
    ShowAt(last, 0);
    if (finished_) return;
    if (onUpdate_) onUpdate_();
    if (finished_) return;
    ReachEnd();
    return;
  }
  if (t + kSlack >= full) t = full;
  if (t < position_) t = position_;
  // Walk over every loop end passed, so each loop's step callback runs.
  while ((loops_ < 0 || loop_ < loops_ - 1) && t + kSlack >= (loop_ + 1) * duration_) {
    // With 3 loops of 1 s, going from 0.5 to 2.25 shows the ends at 1 and 2, then 0.25 s of loop
    // 2. The last loop's end is left to ReachEnd.
    ShowAt(loop_, duration_);
    if (finished_) return;
    if (rare_ && rare_->onStepComplete) rare_->onStepComplete();
    if (finished_) return;
    ++loop_;
    BeginLoop(loop_);
    if (finished_) return;
  }
  position_ = t;
  double local = t - loop_ * duration_;
  // The slack can enter a loop slightly early, which would make the local time negative.
  local = local < 0 ? 0 : (local > duration_ ? duration_ : local);
  ShowAt(loop_, local);
  if (finished_) return;
  if (onUpdate_) onUpdate_();
  if (finished_) return;
  if (loops_ >= 0 && t >= full) ReachEnd();
}

void Tween::SeekTo(double t) {
  // Before the start no start values have been read, so there is nothing to show.
  if (finished_ || !started_) return;
  if (duration_ <= 0) {
    // Before its place: the start state; at or after it: the end state.
    position_ = 0;
    complete_ = t >= 0;
    loop_ = loops_ < 0 ? 0 : loops_ - 1;
    if (complete_) {
      ShowAt(loop_, 0);
    } else {
      loop_ = 0;
      Apply(0, 0);
    }
    return;
  }
  const double full = FullDuration();
  if (t + kSlack >= full) t = full;
  if (t < 0) t = 0;
  // The slack puts a time just short of a loop end into the next loop. At the full 3 s of 3 loops
  // this gives 3, which is capped to 2 with a local time of 1.
  int loop = static_cast<int>(std::floor((t + kSlack) / duration_));
  if (loops_ >= 0 && loop > loops_ - 1) loop = loops_ - 1;
  loop_ = loop;
  position_ = t;
  complete_ = loops_ >= 0 && t >= full;
  const double local = t - loop_ * duration_;
  ShowAt(loop_, local < 0 ? 0 : local);
}

void Tween::ReachEnd() {
  complete_ = true;
  if (rare_ && rare_->onStepComplete) rare_->onStepComplete();
  if (finished_) return;
  if (rare_ && rare_->onComplete) rare_->onComplete();
  if (finished_) return;
  if (nested_) {
    RunFinishListeners();
  } else {
    Finish();
  }
}

void Tween::Finish() {
  if (finished_) return;
  auto keep = shared_from_this();
  // Set first, so a Kill or Complete from a listener returns at once. The engine's list is merely
  // flagged, since erasing from it here could shift entries under a running Update.
  finished_ = true;
  if (inEngine_) TweenEngine::NoteLeft();
  if (target_) TweenEngine::Unregister(this, target_);
  if (owner_ && owner_ != target_) TweenEngine::Unregister(this, owner_);
  Finished();
  RunFinishListeners();
}

void Tween::RunFinishListeners() {
  if (listenersRun_) return;
  listenersRun_ = true;
  if (!rare_) return;
  // Moved out before the calls: a listener added by another one runs directly, as listenersRun_ is
  // set, and cannot disturb this loop.
  auto listeners = std::move(rare_->finishListeners);
  rare_->finishListeners.clear();
  for (auto& listener : listeners) listener();
}

}  // namespace host
