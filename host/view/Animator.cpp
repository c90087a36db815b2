/*
 * Plays layered state timelines: elapsed time moves each layer through its current state, fires
 * the named events it passes, follows transitions and writes the sampled pose to transforms and
 * alpha targets. Update feeds Advance, which runs AdvanceLayer on the layers in index order. The
 * layers share one parameter map, so a trigger used up by a lower layer is already clear when a
 * higher one looks. Event handlers may call back into the animator, so Enter and OnDisable bump
 * generation_, and a layer's step that finds it changed after firing events stops there.
 */
#include "host/view/Animator.h"

#include <algorithm>

#include "host/core/Log.h"
#include "host/core/Time.h"
#include "host/view/AlphaTarget.h"

namespace host {
namespace {

// Times outside the keys hold the first or last value. Between keys the blend is linear: with keys
// at 0 and 2, t = 0.5 gives u = 0.25.
Vector3 Sample(const std::vector<AnimationKey>& keys, float t) {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two returns above keep t strictly inside the range, so this is neither begin nor end and
  // next - 1 is valid. Where inner keys share a time, the later one becomes prev, which makes a
  // clean jump.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float time, const AnimationKey& k) { return time < k.time; });
  const auto prev = next - 1;
  const float span = next->time - prev->time;
  const float u = span > 0 ? (t - prev->time) / span : 1.f;
  return Vector3::Lerp(prev->value, next->value, u);
}

// Chains of zero-length states (or a handler that keeps replaying) end a step after this many
// state changes.
constexpr int kMaxStatesPerStep = 64;

}  // namespace

void Animator::AddState(AnimatorState state, int layer) {
  if (layer < 0) layer = 0;
  if (static_cast<std::size_t>(layer) >= layers_.size()) layers_.resize(layer + 1);
  Layer& l = layers_[layer];
  // FireEvents reads the events in stored order, so they must be sorted by time; the stable sort
  // keeps events at the same time in the order given.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
  const int existing = FindState(l, state.name);
  if (existing >= 0) {
    // Replacing in place keeps the index, so current still points at the right state. The layer's
    // time is kept too, and only the pose is refreshed.
    l.states[existing] = std::move(state);
    if (existing == l.current) ApplyPose(l);
    return;
  }
  l.states.push_back(std::move(state));
  if (l.current < 0) Enter(l, 0, 0);
}

void Animator::AddBool(std::string name, bool value) {
  params_[std::move(name)] = Parameter{Parameter::Kind::Bool, value, value};
}
void Animator::AddTrigger(std::string name) { params_[std::move(name)] = Parameter{Parameter::Kind::Trigger, 0, 0}; }
void Animator::AddInteger(std::string name, int value) {
  params_[std::move(name)] = Parameter{Parameter::Kind::Integer, value, value};
}

bool Animator::HasState(std::string_view state, int layer) const {
  return layer >= 0 && static_cast<std::size_t>(layer) < layers_.size() && FindState(layers_[layer], state) >= 0;
}

// The kind matters only when the entry is created. An existing parameter keeps its own, so SetBool
// on a declared trigger leaves it a trigger that transitions still clear.
Animator::Parameter& Animator::Param(std::string_view name, Parameter::Kind kind) {
  auto it = params_.find(name);
  if (it == params_.end()) it = params_.emplace(std::string(name), Parameter{kind, 0, 0}).first;
  return it->second;
}

bool Animator::GetBool(std::string_view name) const {
  const auto it = params_.find(name);
  return it != params_.end() && it->second.value != 0;
}
void Animator::SetBool(std::string_view name, bool value) { Param(name, Parameter::Kind::Bool).value = value; }
void Animator::SetTrigger(std::string_view name) { Param(name, Parameter::Kind::Trigger).value = 1; }
void Animator::ResetTrigger(std::string_view name) { Param(name, Parameter::Kind::Trigger).value = 0; }
int Animator::GetInteger(std::string_view name) const {
  const auto it = params_.find(name);
  return it != params_.end() ? it->second.value : 0;
}
void Animator::SetInteger(std::string_view name, int value) { Param(name, Parameter::Kind::Integer).value = value; }

int Animator::FindState(const Layer& layer, std::string_view name) const {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int found = -1;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layer >= 0 && static_cast<std::size_t>(layer) != i) continue;
    found = FindState(layers_[i], state);
    if (found >= 0) {
      layer = static_cast<int>(i);
      break;
    }
  }
  if (found < 0) {
    Log::Warning("Animator on " + (gameObject() ? gameObject()->name() : std::string()) + " has no state " +
                 std::string(state));
    return;
  }
  Layer& l = layers_[layer];
  if (normalizedTime == kKeepTime) {
    if (l.current == found) return;
    normalizedTime = 0;
  }
  // Turns the fraction into seconds: 0.5 of a 2 second state starts at 1. Negative fractions start
  // at 0.
  Enter(l, found, std::max(0.f, normalizedTime) * std::max(0.f, l.states[found].length));
}

// Every state change goes through here. Setting fresh lets events exactly at the start time fire
// on the next step, and the pose is written at once rather than on the next Update.
void Animator::Enter(Layer& layer, int state, float time) {
  layer.current = state;
  layer.time = time;
  layer.passes = 0;
  layer.fresh = true;
  ++generation_;
  ApplyPose(layer);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size() || layers_[layer].current < 0) return {};
  const Layer& l = layers_[layer];
  const AnimatorState& s = l.states[l.current];
  AnimatorStateInfo info;
  info.name = s.name;
  info.length = s.length;
  info.loop = s.loop;
  // Two full passes plus 0.5 s of a 2 second state give 2.25. A state without length reports 1,
  // which also avoids dividing by zero.
  info.normalizedTime = s.length > 0 ? float(l.passes) + l.time / s.length : 1.f;
  return info;
}

// A parameter that was never declared reads as 0, so IfNot holds for it. A transition without
// conditions holds too.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const auto it = params_.find(c.parameter);
    const int v = it != params_.end() ? it->second.value : 0;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v != 0; break;
      case AnimatorCondition::Mode::IfNot: ok = v == 0; break;
      case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
      case AnimatorCondition::Mode::NotEquals: ok = v != c.threshold; break;
      case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Consume(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    const auto it = params_.find(c.parameter);
    if (it != params_.end() && it->second.kind == Parameter::Kind::Trigger) it->second.value = 0;
  }
}

// Takes the first transition of the wanted kind whose conditions hold. One that names an unknown
// state is passed over before Consume, so it uses up no trigger and later ones still get their
// turn.
int Animator::TakeTransition(Layer& layer, bool atEnd) {
  if (layer.current < 0) return -1;
  for (const AnimatorTransition& t : layer.states[layer.current].transitions) {
    if (t.atEnd != atEnd || !ConditionsHold(t)) continue;
    const int to = FindState(layer, t.to);
    if (to < 0) continue;
    Consume(t);
    Enter(layer, to, 0);
    return to;
  }
  return -1;
}

void Animator::Advance(float seconds) {
  // Time never runs backwards: a negative speed acts as 0. A zero step still takes transitions and
  // fires events due at the start time.
  const float dt = std::max(0.f, seconds * speed_);
  const Ref<Animator> self(this);
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    AdvanceLayer(i, dt);
    // A handler may have destroyed, disabled or deactivated this animator, so self is tested
    // before any member is touched again.
    if (!self || !isActiveAndEnabled()) return;
  }
}

void Animator::AdvanceLayer(std::size_t li, float dt) {
  if (layers_[li].current < 0) return;
  // Transitions that don't wait for the end are tried once per step, before time moves; a state
  // entered later in the step has to wait for the next one.
  TakeTransition(layers_[li], false);
  float remaining = dt;
  for (int changes = 0; changes < kMaxStatesPerStep; ++changes) {
    Layer& l = layers_[li];
    const AnimatorState& s = l.states[l.current];
    const float length = std::max(0.f, s.length);
    // A looping state without length would wrap forever without using any time, so it is treated
    // as one that ends.
    const bool loop = s.loop && length > 0;
    const float from = l.time;
    const float to = from + remaining;
    const bool reachesEnd = to >= length;
    const bool inclusive = l.fresh;
    l.fresh = false;
    const unsigned generation = generation_;
    if (!FireEvents(li, from, reachesEnd ? length : to, inclusive)) return;
    // A handler's Play (or a reset) wins over the rest of this step.
    if (generation_ != generation) return;
    // Handlers may have added layers or states and moved the vectors, so l and s must not be used
    // past this point. That is why length and loop were copied beforehand.
    Layer& after = layers_[li];
    if (!reachesEnd) {
      after.time = to;
      ApplyPose(after);
      return;
    }
    remaining = to - length;
    // A finished state that doesn't loop gets here on every step with from equal to length: its
    // events don't repeat, but its end transitions are tried again, so a condition that turns true
    // later still works.
    if (TakeTransition(after, true) >= 0) continue;
    if (!loop) {
      after.time = length;
      ApplyPose(after);
      return;
    }
    // Next pass: the events at 0 fire at the same instant as the end of this pass.
    after.time = 0;
    ++after.passes;
    after.fresh = true;
  }
}

// Returns false when a handler ended or disabled the animator or changed a state; the caller must
// then leave the layer alone.
bool Animator::FireEvents(std::size_t li, float from, float to, bool inclusiveFrom) {
  // Names are copied first: a handler may replace the states.
  std::vector<std::string> due;
  {
    const Layer& l = layers_[li];
    for (const AnimationEventKey& e : l.states[l.current].events)
      if ((inclusiveFrom ? e.time >= from : e.time > from) && e.time <= to) due.push_back(e.name);
  }
  if (due.empty()) return true;
  const Ref<Animator> self(this);
  const unsigned generation = generation_;
  for (const std::string& name : due) {
    // The component list is taken afresh for each event and held by Refs, because a handler may
    // add or destroy components while it is being walked.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject()->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& c : targets) {
      if (c && c->isActiveAndEnabled()) c->OnAnimationEvent(name);
      if (!self || !isActiveAndEnabled() || generation_ != generation) return false;
    }
  }
  return true;
}

void Animator::ApplyPose(const Layer& layer) {
  if (layer.current < 0 || !gameObject()) return;
  const AnimatorState& s = layer.states[layer.current];
  const float t = std::clamp(layer.time, 0.f, std::max(0.f, s.length));
  for (const AnimationTrack& track : s.tracks) {
    // Sampling an empty track would give a zero vector and, for scale, collapse the object.
    if (track.keys.empty()) continue;
    Transform* target = track.path.empty() ? &gameObject()->transform() : gameObject()->transform().Find(track.path);
    if (!target) continue;
    const Vector3 v = Sample(track.keys, t);
    switch (track.property) {
      case AnimationTrack::Property::LocalPosition: target->SetLocalPosition(v); break;
      case AnimationTrack::Property::LocalScale: target->SetLocalScale(v); break;
      case AnimationTrack::Property::Alpha:
        for (const auto& c : target->gameObject()->components())
          if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) a->SetAlpha(v.x);
        break;
    }
  }
}

void Animator::OnEnable() {
  // OnDisable rewinds the layers without touching the object, so the default pose is written here.
  for (const Layer& l : layers_) ApplyPose(l);
}

void Animator::OnDisable() {
  for (Layer& l : layers_) {
    l.current = l.states.empty() ? -1 : 0;
    l.time = 0;
    l.passes = 0;
    l.fresh = true;
  }
  for (auto& [name, p] : params_) p.value = p.defaultValue;
  // Makes a step that is still running notice the reset when a handler disabled the animator.
  ++generation_;
}

void Animator::Update() { Advance(unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace host
