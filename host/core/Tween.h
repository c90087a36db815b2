#pragma once
// Tween: the base of every running tween and sequence of the one tween engine (TweenEngine.h).
//
// Tweens are shared objects: the engine keeps each one while it runs; game code keeps a TweenPtr to
// control it. A finished tween (completed or killed) stays a valid, inert object. Killing never
// completes: the completion callback does not run. The engine advances every tween in step 7 of the
// frame (Frame.h).
//
// Making one: the shortcuts of TweenShortcuts.h (DOMove, DOScale, DOTo, ...) or Sequence::Create()
// give a tween that is already registered and starts at the next engine update. Options are set by
// chaining on the returned pointer, right after creating it:
//
//   DOScale(transform(), 1.5f, 0.3f)->SetEase(Ease::OutBack)->SetLoops(2, LoopType::Yoyo);
//
// Timing: a tween first waits its delay; when it starts playing it reads its start value (so a
// delayed move starts from where the object is then), calls OnStart, and then plays `loops` times
// its duration. OnUpdate runs after every update that moved it, OnStepComplete at the end of each
// loop, OnComplete once at the end. A tween of duration 0 completes at its first update (an endless
// loop of duration 0 too: there is nothing to repeat). Tweens made during an engine update (from a
// callback) start at the next one.
//
// Time is counted from the moment the tween is made, as a wait's is: a tween of t seconds (delay
// and loops included) made in the same frame as `co_await Seconds(t)` completes in the frame the
// wait resumes in. A tween made during a frame before step 7 starts in that frame's update without
// moving; one made between frames moves one frame's time in the next.
//
// Inside a sequence (Sequence.h) a tween is driven by the sequence: its own unscaled-time flag is
// ignored, endless loops play once, and its finish listeners run when it first completes, when it is
// killed, or when the sequence ends. Killing a tween inside a sequence (directly or by its target)
// stops only that tween; the sequence plays on without it.

#include <functional>
#include <memory>
#include <vector>

#include "host/core/Ease.h"

namespace host {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

// What happens at the end of each loop but the last: Restart jumps back to the start, Yoyo plays
// the next loop backwards, Incremental starts the next loop where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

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

  // Options; each gives the tween back for chaining.
  TweenPtr SetDelay(float seconds);
  TweenPtr SetEase(Ease ease);
  // loops: a count, or -1 for endless.
  TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value (value tweens only).
  TweenPtr SetRelative(bool relative = true);
  // true: advance by unscaled time, so the tween goes on while the time scale is 0.
  TweenPtr SetUpdate(bool unscaledTime);
  // Keys the tween for TweenEngine::KillTarget (the shortcuts key by the owner already). A value
  // tween stays keyed by its owner too, so it still dies with it.
  TweenPtr SetTarget(const void* target);
  TweenPtr OnStart(std::function<void()> callback);
  TweenPtr OnUpdate(std::function<void()> callback);
  TweenPtr OnStepComplete(std::function<void()> callback);
  TweenPtr OnComplete(std::function<void()> callback);

  // Length of one loop, or of all loops (infinity for endless), without the delay.
  float Duration(bool includeLoops = true) const;
  float Delay() const { return static_cast<float>(delay_); }
  int Loops() const { return loops_; }
  // Time played since the start (after the delay), over all loops.
  float Elapsed() const { return static_cast<float>(position_); }
  // Loops finished so far.
  int CompletedLoops() const;

 protected:
  Tween();

  // Reads the start values; runs once, when the tween starts playing.
  virtual void Startup() {}
  // Shows the tween at eased progress `eased` (0 start, 1 end) of loop `loop`.
  virtual void Apply(double eased, int loop) = 0;
  // A new loop begins (loop > 0).
  virtual void BeginLoop(int loop) { (void)loop; }
  // The tween has finished (completed or killed); a sequence ends its items here.
  virtual void Finished() {}

  // Ease when none is set: OutQuad for value tweens, Linear for sequences.
  Ease ease_ = Ease::OutQuad;
  // Seconds, kept as doubles like the clock's, so no rounding of the steps' sum moves an end.
  double duration_ = 0;
  double delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false;
  bool unscaled_ = false;
  const void* target_ = nullptr;
  // The object whose state a value tween reaches; a second key that SetTarget never changes.
  const void* owner_ = nullptr;

 private:
  friend class TweenEngine;
  friend class Sequence;

  // Engine entry: consumes the delay, then plays on by dt.
  void Advance(double dt);
  // Plays forward to total time t, running the callbacks on the way.
  void PlayTo(double t);
  // The same, for a caller that holds the tween alive through the call (the engine's update).
  void PlayHeld(double t);
  // Sets total time t without callbacks (a sequence playing backwards or rewinding); t < 0 shows
  // the state before the tween's place on the timeline.
  void SeekTo(double t);
  void ShowAt(int loop, double local);
  // All loops' length (infinity for endless).
  double FullDuration() const;
  void StartOnce();
  void ReachEnd();
  // Ends the tween (complete or killed): unregisters it and runs the finish listeners.
  void Finish();
  void RunFinishListeners();
  bool Stopped() const { return finished_; }

  double delayLeft_ = 0;
  double position_ = 0;
  // The frame it was made in, when made during a frame (its first update there moves no time).
  int bornFrame_ = -1;
  int loop_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool finished_ = false;
  bool nested_ = false;
  bool listenersRun_ = false;
  bool inEngine_ = false;
  std::function<void()> onUpdate_;
  // The callbacks an update rarely reaches live out of line, made on first use, so the engine's
  // pass over every tween reads fewer bytes.
  struct Rare {
    std::function<void()> onStart, onStepComplete, onComplete;
    std::vector<std::function<void()>> finishListeners;
  };
  Rare& rare();
  std::unique_ptr<Rare> rare_;
};

}  // namespace host
