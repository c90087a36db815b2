#pragma once
// TweenEngine: the one engine that advances every tween and sequence (Tween.h, Sequence.h).
//
// The frame calls Update once per frame, in step 7 (Frame.h), with the scaled and the unscaled
// frame time (tests may drive it directly); each tween takes the one its SetUpdate option picks, so
// a time scale of 0 freezes scaled tweens while unscaled ones go on. Tweens are advanced in the
// order they were made; a tween made during an update starts at the next one.
//
// Targets: every tween of the shortcuts has an owner and is keyed by it (the GameObject for the
// transform shortcuts, the owner given to a value tween), and may carry one more key from
// SetTarget. KillTarget stops every tween of a key, also those inside sequences; the scene graph
// calls it for each object and component it destroys, so a tween never touches freed memory.
// Killing never completes unless asked to.

#include <cstddef>

#include "host/core/Tween.h"

namespace host {

class TweenEngine {
 public:
  // Advances every running tween by one frame.
  static void Update(double scaledDelta, double unscaledDelta);
  // Kills every tween whose target is `target`; with complete=true each first jumps to its end.
  static void KillTarget(const void* target, bool complete = false);
  // Drops every tween without running any callback or listener (a fresh host).
  static void Reset();
  // Room for this many tweens and sequences; a hint only, the engine grows as needed.
  static void SetCapacity(int tweens, int sequences);

  // Running top-level tweens and sequences (not counting tweens inside sequences).
  static std::size_t ActiveCount();
  // True while a tween with this target runs (inside a sequence or not).
  static bool IsTweening(const void* target);

  // Hands a newly made tween to the engine (the shortcuts and Sequence::Create do this).
  static void Add(const TweenPtr& tween);

 private:
  friend class Tween;
  friend class Tweener;
  friend class Sequence;
  static void Register(Tween* tween, const void* target);
  static void Unregister(Tween* tween, const void* target);
  // A tween of the engine's list finished or went into a sequence: the list needs compacting.
  static void NoteLeft();
};

}  // namespace host
