#pragma once
// Animator: timelines that move an object and fire named events, run the same way headless and in
// the window build.
//
// Setup (templates build it in code): each layer holds named states (AnimatorState); the first
// state added to a layer is its default and plays at once. A state has a length in seconds, a loop
// flag, property tracks (local position, local scale, alpha of the AlphaTarget components, on the
// object itself or a child by path) sampled linearly between keys, named events at times, and
// transitions tried in order.
//
// Each Update advances every layer by scaled time × speed (unscaled when useUnscaledTime). First a
// transition whose conditions all hold and that does not wait for the end is taken (the new state
// starts at 0 and the step runs in it); then time advances, events whose time is passed fire, and
// at the end of the state (each pass, when looping) a transition that waits for the end is taken
// with the time left over. An event at time t fires once per pass when the state's time goes from
// below t to t or beyond; an event at 0 fires on the first step after the state starts at 0. Events
// call OnAnimationEvent(name) on every enabled component of the animator's object, in component
// order; if a handler plays another state, stops the animator or ends the object, the step ends.
// A trigger parameter stays set until a transition uses it.
//
// Disabling the animator or deactivating its object puts every layer back to its default state
// at 0 and the parameters to their defaults, as the platform does.
// normalizedTime is time over length: it keeps growing across the passes of a looping state and
// stays at 1 once a non-looping state has ended.

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Component.h"

namespace host {

struct AnimationKey {
  float time = 0;
  Vector3 value;  // alpha tracks use x
};

struct AnimationTrack {
  enum class Property { LocalPosition, LocalScale, Alpha };
  Property property = Property::LocalPosition;
  std::string path;                // a child by '/'-separated names; empty for the animator's own object
  std::vector<AnimationKey> keys;  // in time order
};

struct AnimationEventKey {
  float time = 0;
  std::string name;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Equals, NotEquals, Greater, Less };
  std::string parameter;
  Mode mode = Mode::If;
  int threshold = 0;  // for the integer modes
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool atEnd = false;                         // taken only when the state reaches its end
};

struct AnimatorState {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEventKey> events;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0;
  float normalizedTime = 0;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
 public:
  // Play's normalizedTime default: restart unless the state is already playing.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  // Adds a state to a layer (creating the layer); a state of the same name is replaced.
  void AddState(AnimatorState state, int layer = 0);
  // Declares a parameter with its default. Triggers are bools that transitions consume.
  void AddBool(std::string name, bool value = false);
  void AddTrigger(std::string name);
  void AddInteger(std::string name, int value = 0);
  bool HasState(std::string_view state, int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool useUnscaledTime() const { return unscaled_; }
  void SetUseUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

  // Parameters; setting an undeclared one declares it.
  bool GetBool(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  int GetInteger(std::string_view name) const;
  void SetInteger(std::string_view name, int value);

  // Starts the state on the layer (-1: the first layer that has it) at normalizedTime (0..1 of its
  // length); kKeepTime restarts it unless it is the state playing. The pose is applied at once.
  // An unknown state logs a warning and changes nothing.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // Advances by `seconds` of animator time (before speed); Update calls it with the frame's time.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Parameter {
    enum class Kind { Bool, Trigger, Integer } kind = Kind::Bool;
    int value = 0;
    int defaultValue = 0;
  };
  struct Layer {
    std::vector<AnimatorState> states;
    int current = -1;
    float time = 0;     // seconds into the current pass
    int passes = 0;     // passes of a looping state completed
    bool fresh = true;  // events at the start time have not fired yet
  };

  int FindState(const Layer& layer, std::string_view name) const;
  void Enter(Layer& layer, int state, float time);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void Consume(const AnimatorTransition& t);
  int TakeTransition(Layer& layer, bool atEnd);
  void AdvanceLayer(std::size_t layerIndex, float dt);
  bool FireEvents(std::size_t layerIndex, float from, float to, bool inclusiveFrom);
  void ApplyPose(const Layer& layer);
  Parameter& Param(std::string_view name, Parameter::Kind kind);

  std::vector<Layer> layers_;
  std::map<std::string, Parameter, std::less<>> params_;
  float speed_ = 1;
  bool unscaled_ = false;
  unsigned generation_ = 0;  // bumped by Play and by reset, so a step notices a handler's change
};

}  // namespace host
