#include "host/core/TweenEngine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace host {
namespace {

struct EngineState {
  std::vector<TweenPtr> active;
  std::vector<TweenPtr> pending;
  // Every unfinished tween by target, nested ones included.
  std::unordered_map<const void*, std::vector<Tween*>> byTarget;
  // While Update runs it holds each tween it advances; a Reset then parks the dropped ones here.
  bool updating = false;
  std::vector<TweenPtr> parked;
  // Some tween of `active` finished or was nested since the last compaction.
  bool left = false;
};

EngineState& State() {
  static EngineState state;
  return state;
}

}  // namespace

void TweenEngine::Add(const TweenPtr& tween) {
  if (!tween || tween->inEngine_) return;
  tween->inEngine_ = true;
  State().pending.push_back(tween);
}

void TweenEngine::NoteLeft() { State().left = true; }

void TweenEngine::Register(Tween* tween, const void* target) { State().byTarget[target].push_back(tween); }

void TweenEngine::Unregister(Tween* tween, const void* target) {
  auto& map = State().byTarget;
  auto it = map.find(target);
  if (it == map.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), tween), list.end());
  if (list.empty()) map.erase(it);
}

void TweenEngine::Update(double scaledDelta, double unscaledDelta) {
  auto& s = State();
  if (!s.pending.empty()) {
    s.active.insert(s.active.end(), s.pending.begin(), s.pending.end());
    s.pending.clear();
  }
  // Tweens made from callbacks land in `pending`, so this loop never sees the vector grow, and
  // `active` holds each tween alive while it plays.
  s.updating = true;
  for (std::size_t i = 0; i < s.active.size(); ++i) {
    Tween* t = s.active[i].get();
    if (t->finished_ || t->nested_) continue;
    t->Advance(t->unscaled_ ? unscaledDelta : scaledDelta);
  }
  s.updating = false;
  s.parked.clear();
  if (!s.left) return;
  s.left = false;
  std::erase_if(s.active, [](const TweenPtr& t) {
    if (!t->finished_ && !t->nested_) return false;
    t->inEngine_ = false;
    return true;
  });
}

void TweenEngine::KillTarget(const void* target, bool complete) {
  if (!target) return;
  auto& map = State().byTarget;
  // Every destroyed object and component asks; most frames have no tween on any target.
  if (map.empty()) return;
  auto it = map.find(target);
  if (it == map.end()) return;
  // Killing unregisters, so work on a copy held alive for the whole pass.
  std::vector<TweenPtr> tweens;
  tweens.reserve(it->second.size());
  for (Tween* t : it->second) tweens.push_back(t->shared_from_this());
  for (auto& t : tweens) t->Kill(complete);
}

void TweenEngine::Reset() {
  auto& s = State();
  // Dropped silently: the callbacks and listeners belong to a host that is gone.
  auto silence = [](const TweenPtr& t) {
    t->finished_ = true;
    t->listenersRun_ = true;
    if (t->rare_) t->rare_->finishListeners.clear();
    t->inEngine_ = false;
  };
  std::vector<TweenPtr> all = std::move(s.active);
  all.insert(all.end(), s.pending.begin(), s.pending.end());
  s.active.clear();
  s.pending.clear();
  for (auto& [target, list] : s.byTarget)
    for (Tween* t : list) all.push_back(t->shared_from_this());
  s.byTarget.clear();
  for (auto& t : all) silence(t);
  // A callback reset the engine mid-update: the tween playing now must outlive its call.
  if (s.updating) s.parked.insert(s.parked.end(), all.begin(), all.end());
}

void TweenEngine::SetCapacity(int tweens, int sequences) {
  auto& s = State();
  const int total = std::max(0, tweens) + std::max(0, sequences);
  s.active.reserve(static_cast<std::size_t>(total));
  s.pending.reserve(static_cast<std::size_t>(total));
}

std::size_t TweenEngine::ActiveCount() {
  const auto& s = State();
  std::size_t n = 0;
  for (const auto& t : s.active)
    if (!t->finished_ && !t->nested_) ++n;
  for (const auto& t : s.pending)
    if (!t->finished_ && !t->nested_) ++n;
  return n;
}

bool TweenEngine::IsTweening(const void* target) { return target && State().byTarget.count(target) > 0; }

}  // namespace host
