/*
 * Plays child tweens and callbacks from one time-ordered list. The building calls place items and
 * stretch the duration until the sequence starts; Startup then sorts them, and Apply turns each
 * eased value into a timeline position and plays forwards or backwards from the last one. That
 * position and the callback cursor carry the state between calls, and BeginLoop prepares them for
 * a new pass. When the sequence finishes, it finishes its items too and lets them go.
 */
#include "host/core/Sequence.h"

#include <algorithm>
#include <string>

#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/core/TweenEngine.h"

namespace host {
Sequence::Sequence() { ease_ = Ease::Linear; }

SequencePtr Sequence::Create() {
  SequencePtr seq(new Sequence());
  TweenEngine::Add(seq);
  return seq;
}

SequencePtr Sequence::self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

// Startup sorts the items once, so one added later could sit out of time order.
bool Sequence::CanEdit(const char* what) const {
  if (!started_ && !finished_) return true;
  Log::Error(std::string("Sequence: ") + what + " refused, the sequence has already started");
  return false;
}

// Searches nested sequences at any depth. Place uses it to refuse a cycle, in which the shared
// pointers would keep each other alive and playback would recurse without end.
bool Sequence::Holds(const Tween* tween) const {
  for (const auto& item : items_) {
    if (!item.tween) continue;
    if (item.tween.get() == tween) return true;
    const auto* inner = dynamic_cast<const Sequence*>(item.tween.get());
    if (inner && inner->Holds(tween)) return true;
  }
  return false;
}

// The delay counts once, not per loop: delay 0.5, duration 1 and 3 loops take 3.5 seconds.
double Sequence::Span(const Tween& tween) const {
  const int loops = tween.loops_ < 0 ? 1 : tween.loops_;
  return tween.delay_ + tween.duration_ * loops;
}

void Sequence::Place(double at, const TweenPtr& tween) {
  if (!CanEdit("adding a tween")) return;
  if (!tween) {
    Log::Error("Sequence: a null tween cannot be added");
    return;
  }
  const auto* inner = dynamic_cast<const Sequence*>(tween.get());
  if (tween.get() == this || (inner && inner->Holds(this))) {
    Log::Error("Sequence: a sequence cannot contain itself");
    return;
  }
  if (tween->nested_ || tween->started_ || tween->finished_) {
    Log::Error("Sequence: only a new tween that is in no other sequence can be added");
    return;
  }
  tween->nested_ = true;
  if (tween->inEngine_) TweenEngine::NoteLeft();
  // An endless item would leave the timeline without an end, so it plays once.
  if (tween->loops_ < 0) tween->loops_ = 1;
  if (at < 0) at = 0;
  items_.push_back({at, tween, nullptr});
  // An item that ends inside the timeline leaves its length alone: with a duration of 2, a
  // one-second tween inserted at 0.5 keeps it at 2. The next Append goes to 2, the next Join to
  // 0.5.
  duration_ = std::max(duration_, at + Span(*tween));
  lastStart_ = at;
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
  Place(duration_, tween);
  return self();
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
  Place(lastStart_, tween);
  return self();
}

SequencePtr Sequence::Insert(float atTime, const TweenPtr& tween) {
  Place(atTime, tween);
  return self();
}

SequencePtr Sequence::AppendInterval(float seconds) {
  if (CanEdit("an interval") && seconds > 0) {
    // A Join after the interval starts with the gap, not after it: appending 0.5 to a duration of
    // 1 puts Join at 1 and Append at 1.5.
    lastStart_ = duration_;
    duration_ += seconds;
  }
  return self();
}

SequencePtr Sequence::PrependInterval(float seconds) {
  if (CanEdit("an interval") && seconds > 0) {
    for (auto& item : items_) item.start += seconds;
    duration_ += seconds;
    lastStart_ += seconds;
  }
  return self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
  if (!CanEdit("a callback") || !callback) return self();
  items_.push_back({duration_, nullptr, std::move(callback)});
  lastStart_ = duration_;
  return self();
}

SequencePtr Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (!CanEdit("a callback") || !callback) return self();
  const double at = atTime < 0 ? 0 : atTime;
  items_.push_back({at, nullptr, std::move(callback)});
  duration_ = std::max(duration_, at);
  lastStart_ = atTime;
  return self();
}

void Sequence::Startup() {
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  pos_ = 0;
  // Below zero, so that a callback at time 0 still counts as ahead of the cursor.
  cursor_ = -1;
}

void Sequence::Apply(double eased, int loop) {
  (void)loop;
  double pos = eased * duration_;
  // An eased value may leave the range 0 to 1: 1.1 over 2 seconds gives 2.2, which is held at 2.
  pos = pos < 0 ? 0 : (pos > duration_ ? duration_ : pos);
  // The direction comes from the last position, not the loop number, so an ease that dips back
  // also plays backwards.
  if (pos >= pos_) {
    PlayForward(pos);
  } else {
    PlayBackward(pos);
  }
}

void Sequence::PlayForward(double pos) {
  const double from = cursor_;
  // Everything up to `reach` counts as passed; the next leg starts after it.
  const double reach = pos + Time::kTimeSlack;
  pos_ = pos;
  cursor_ = reach;
  for (std::size_t i = 0; i < items_.size() && !finished_; ++i) {
    const Item& item = items_[i];
    if (!item.tween) {
      // The window excludes its start and includes its end, so a callback on the edge of two steps
      // runs in just one of them.
      if (from < item.start && item.start <= reach) {
        // A copy: the callback may kill the sequence, which releases its items.
        auto callback = item.callback;
        callback();
      }
      continue;
    }
    Tween& t = *item.tween;
    if (t.finished_) continue;
    const double local = pos - item.start - t.delay_;
    if (local + Time::kTimeSlack < 0) continue;
    // A completed item is played again only when the position has fallen back inside its length.
    if (t.complete_ && local + Time::kTimeSlack >= t.FullDuration()) continue;
    t.PlayTo(local < 0 ? 0 : local);
  }
}

void Sequence::PlayBackward(double pos) {
  pos_ = pos;
  // Callbacks after this position become due again for the next forward leg; at 0 the cursor drops
  // to -1 so that one at time 0 is included.
  cursor_ = pos > 0 ? pos : -1;
  // Goes from latest to earliest, so where two items move the same value the earlier one writes
  // last.
  for (std::size_t i = items_.size(); i-- > 0 && !finished_;) {
    Tween* t = items_[i].tween.get();
    if (!t || t->finished_ || !t->started_) continue;
    const double raw = pos - items_[i].start - t->delay_;
    const double full = t->FullDuration();
    const double local = raw < 0 ? 0 : (raw > full ? full : raw);
    // Already showing that state: leave it, so an earlier item on the same value keeps its say.
    if (local == t->position_ && t->complete_ == (raw >= full)) continue;
    t->SeekTo(raw);
  }
}

void Sequence::Rewind() {
  // Latest first, so where two items move the same value the earliest one's start wins.
  for (std::size_t i = items_.size(); i-- > 0 && !finished_;) {
    Tween* t = items_[i].tween.get();
    if (!t || t->finished_ || !t->started_) continue;
    t->SeekTo(-1);
  }
  pos_ = 0;
  cursor_ = -1;
}

void Sequence::BeginLoop(int loop) {
  if (loopType_ == LoopType::Yoyo) {
    // Even loops run forwards and need their callbacks due again; odd ones run backwards from
    // where the last leg ended, so nothing is rewound.
    if (loop % 2 == 0) cursor_ = -1;
    return;
  }
  Rewind();
}

void Sequence::Finished() {
  // The list is emptied before any item finishes, so code reached from Finish finds no items left
  // here.
  auto items = std::move(items_);
  items_.clear();
  for (auto& item : items)
    if (item.tween) item.tween->Finish();
}

SequencePtr Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return self();
}
SequencePtr Sequence::SetEase(Ease ease) {
  Tween::SetEase(ease);
  return self();
}
SequencePtr Sequence::SetLoops(int loops, LoopType type) {
  Tween::SetLoops(loops, type);
  return self();
}
SequencePtr Sequence::SetUpdate(bool unscaledTime) {
  Tween::SetUpdate(unscaledTime);
  return self();
}
SequencePtr Sequence::SetTarget(const void* target) {
  Tween::SetTarget(target);
  return self();
}
SequencePtr Sequence::OnStart(std::function<void()> callback) {
  Tween::OnStart(std::move(callback));
  return self();
}
SequencePtr Sequence::OnUpdate(std::function<void()> callback) {
  Tween::OnUpdate(std::move(callback));
  return self();
}
SequencePtr Sequence::OnStepComplete(std::function<void()> callback) {
  Tween::OnStepComplete(std::move(callback));
  return self();
}
SequencePtr Sequence::OnComplete(std::function<void()> callback) {
  Tween::OnComplete(std::move(callback));
  return self();
}

}  // namespace host
