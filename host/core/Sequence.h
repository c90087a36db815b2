#pragma once
// Sequence: a tween made of other tweens and callbacks placed on one timeline.
//
// Build it right after Sequence::Create(), before it starts playing (the next engine update): items
// added later are refused with an error in the log. Set an item's own delay and loops before adding
// it: its place and length on the timeline are taken when it is added, and SetDelay or SetLoops on
// it afterwards is ignored with a warning (its ease and callbacks may still be set). A tween put
// into a sequence leaves the engine's own list and is played by the sequence; a tween that already
// started, or already belongs to a sequence, is refused the same way.
//
//   auto seq = Sequence::Create();
//   seq->Append(DOScale(t, 1.5f, 0.25f))->AppendInterval(0.2f)->AppendCallback([] { ... });
//   seq->Insert(0.5f, DOMove(t, target, 0.3f))->OnComplete([] { ... });
//
// The timeline: Append puts an item at the current end, Join at the start of the item added last,
// Insert at an absolute time; AppendInterval adds empty time at the end, PrependInterval at the
// start (moving everything later). An item's own delay is part of its place on the timeline. The
// sequence lasts until its last item ends. Items are played in time order (equal times: the order
// they were added), so a callback at time t runs when the sequence passes t, after the tweens that
// start before t have moved. Callbacks run when the sequence plays forwards (not in the backward
// half of a yoyo loop); a restart loop rewinds every item and runs the callbacks again.
// A sequence has no target; its ease (Linear unless set) bends the timeline as a whole.

#include <memory>
#include <vector>

#include "host/core/Tween.h"

namespace host {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

class Sequence final : public Tween {
 public:
  // A new empty sequence, registered with the engine.
  static SequencePtr Create();

  SequencePtr Append(const TweenPtr& tween);
  SequencePtr Join(const TweenPtr& tween);
  SequencePtr Insert(float atTime, const TweenPtr& tween);
  SequencePtr AppendInterval(float seconds);
  SequencePtr PrependInterval(float seconds);
  SequencePtr AppendCallback(std::function<void()> callback);
  SequencePtr InsertCallback(float atTime, std::function<void()> callback);

  // The options of Tween, giving the sequence back for chaining.
  SequencePtr SetDelay(float seconds);
  SequencePtr SetEase(Ease ease);
  SequencePtr SetLoops(int loops, LoopType type = LoopType::Restart);
  SequencePtr SetUpdate(bool unscaledTime);
  SequencePtr SetTarget(const void* target);
  SequencePtr OnStart(std::function<void()> callback);
  SequencePtr OnUpdate(std::function<void()> callback);
  SequencePtr OnStepComplete(std::function<void()> callback);
  SequencePtr OnComplete(std::function<void()> callback);

 private:
  Sequence();

  struct Item {
    double start = 0;
    TweenPtr tween;
    std::function<void()> callback;
  };

  void Startup() override;
  void Apply(double eased, int loop) override;
  void BeginLoop(int loop) override;
  void Finished() override;

  bool CanEdit(const char* what) const;
  bool Holds(const Tween* tween) const;
  void Place(double at, const TweenPtr& tween);
  double Span(const Tween& tween) const;
  void PlayForward(double pos);
  void PlayBackward(double pos);
  void Rewind();
  SequencePtr self();

  std::vector<Item> items_;
  double lastStart_ = 0;
  double pos_ = 0;      // position on the timeline shown last
  double cursor_ = -1;  // callbacks after this time are still to run in this forward leg
};

}  // namespace host
