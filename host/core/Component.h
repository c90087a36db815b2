#pragma once
// Component: behaviour attached to a game object. The host calls the hooks below; a game class
// overrides the ones it needs. See GameObject.h for when Awake, OnEnable and OnDisable run and
// Frame.h for the order of the per-frame hooks.
//
// Routines: StartCoroutine runs the routine at once, inside the caller, up to its first wait. A routine
// belongs to its component: it stops when the component's object becomes inactive in the hierarchy or
// is destroyed, when the component is destroyed, and by StopCoroutine/StopAllCoroutines. Disabling
// the component alone (SetEnabled(false)) does not stop its routines. Invoke is a routine that waits
// and then calls. StartCoroutine on an object that is not active in the hierarchy logs a warning and
// gives an empty handle without running the routine. The routine types and the safe ways to start
// one are in Routine.h.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/Math.h"
#include "host/core/Object.h"
#include "host/core/Routine.h"

namespace host {

class GameObject;
class Transform;

// One pointer event as the input dispatcher hands it over (see Input.h).
struct PointerEvent {
  Vector2 screenPosition;  // pixels, origin at the lower left
  Vector3 worldPosition;   // in the space of the camera that hit the object
  Vector2 delta;           // screen movement since the last event, in pixels
  int button = 0;          // 0 left, 1 right, 2 middle
  // 1 for a single press; 2 and up for presses of the same button on the same object, each
  // within kMultiClickSeconds of the one before (a double click, ...).
  int clickCount = 1;
  static constexpr double kMultiClickSeconds = 0.4;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;

  // A disabled component gets no Update, LateUpdate, FixedUpdate or Start until enabled again;
  // enabling or disabling runs OnEnable/OnDisable when its object is active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }
  // The walk over active components (SceneGraph) yields it: alive, enabled, its object active.
  bool walked() const { return liveness()->object && enabled_ && objectActive_; }
  // Moves whenever what walked() answers may change (attached, enabled or disabled, an object's
  // activity, a death, a component freed) and when an object's layer changes: a drawer may keep a
  // walk's result, with each object's layer, while it stays.
  static std::uint64_t walkVersion() { return walkVersion_; }
  // A component with nothing to do each frame for a while (a pooled effect waiting for use, an
  // animation at rest) steps out of the Update, LateUpdate and FixedUpdate passes by SetUpdating(false)
  // and back in by SetUpdating(true), at once as SetEnabled does; nothing else changes (no OnDisable, its
  // routines go on). Unlike a disabled one, it costs the frame nothing while out.
  bool updating() const { return updating_; }
  void SetUpdating(bool updating);
  // The same for the LateUpdate pass alone: a component whose late work waits on changes it is told
  // of steps out while it has none and comes back with the change, before the frame's late pass.
  bool lateUpdating() const { return lateUpdating_; }
  void SetLateUpdating(bool updating);

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Life-cycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

  // Pointer hooks, called on every component of the object the pointer hit (see Input.h). Down goes to
  // the object under the pointer; Drag, Enter, Exit and Up go to the object that got the press; Enter
  // and Exit also go to the other objects the pointer moves onto and off while pressed; Click follows
  // Up when the release is over the pressed object.
  virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
  virtual void OnPointerDrag(const PointerEvent& e) { (void)e; }
  virtual void OnPointerEnter(const PointerEvent& e) { (void)e; }
  virtual void OnPointerExit(const PointerEvent& e) { (void)e; }
  virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
  virtual void OnPointerClick(const PointerEvent& e) { (void)e; }
  // Hover: true when the pointer comes over the object with no button held, false when it leaves
  // it (or a press elsewhere starts). A press on the hovered object keeps it hovered; after the
  // release the object under the pointer is hovered.
  virtual void OnHover(bool isOver) { (void)isOver; }

  // Animation events: an Animator (host/view/Animator.h) calls this on every component of its object
  // when the playing state's time passes an event's time. Dispatch on the name; unknown names are
  // for other components and are ignored.
  virtual void OnAnimationEvent(std::string_view name) { (void)name; }

  // Routines (Routine.h).
  RoutineHandle StartCoroutine(Routine routine);
  // Starts the routine that `callable()` makes and keeps the callable (a lambda's closure) alive as
  // long as the routine runs. Capture by value: the closure lives on, the caller's locals do not.
  template <class F>
  requires std::is_invocable_r_v < Routine, std::decay_t<F>
  & > RoutineHandle StartCoroutine(F&& callable) {
    auto closure = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
    Routine routine = (*closure)();
    return detail::Routines::Start(*this, std::move(routine), false, std::move(closure));
  }
  // Stops a routine this component started; a handle of another component's routine is refused
  // with a warning (RoutineHandle::Stop stops it from anywhere).
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();
  // Calls `call` after `seconds` of scaled time, as a routine of this component.
  RoutineHandle Invoke(std::function<void()> call, float seconds);
  void CancelInvoke();

 private:
  friend class GameObject;
  friend class SceneGraph;
  friend class detail::Routines;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  bool onDestroyCalled_ = false;
  bool updating_ = true;
  bool lateUpdating_ = true;
  // Its places in the Update, LateUpdate and FixedUpdate passes' lists, -1 where it is not in one.
  int slots_[3] = {-1, -1, -1};
  // Its object's activeInHierarchy, kept here so the frame's passes read the component alone.
  bool objectActive_ = false;
  // GameObject::kRuns* bits of the hooks its class overrides (set by AddComponent).
  unsigned char hooks_ = 0xff;
  std::vector<detail::RoutineTask*> routines_;  // running, in start order
  static inline std::uint64_t walkVersion_ = 1;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace host
