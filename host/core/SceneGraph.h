#pragma once
// SceneGraph: the owner of every game object and the one place that runs their life cycle.
//
// Game code never calls this; it goes through GameObject, Component, Object::Destroy, Instantiate
// and SceneManager, which are its friends; the frame (Frame.h) runs its steps. Only Reset (for the
// end of the program and the test Driver) and the walk over active components (for drawing) are open.
//
// Memory: an object destroyed during a frame (also by DestroyImmediate) is detached at once and its
// handles read null, but its memory is freed only at the end of the frame (or by Reset), so a hook
// or routine that destroys its own object may finish its current statement safely.

#include <functional>
#include <string>
#include <vector>

namespace host {

class Application;
class Component;
class Frame;
class GameObject;
class Object;
class SceneManager;
class Template;
class Transform;

class SceneGraph {
 public:
  // Destroys everything (hooks run), frees it and forgets pending starts and destructions.
  static void Reset();
  // Every component whose object is active and which is enabled, in creation order: the window
  // backend's walk over what to draw. The call must not create or destroy objects.
  static void ForEachActiveComponent(const std::function<void(Component&)>& call);

  // One frame pass's components with the bits of those it calls (known to SceneGraph.cpp only).
  struct UpdateList;
  // A walk's copy of an object's components or children (known to SceneGraph.cpp only).
  template <class T>
  class Snapshot;

 private:
  friend class Application;
  friend class Component;
  friend class Frame;
  friend class GameObject;
  friend class Object;
  friend class SceneManager;
  friend class Transform;
  friend GameObject* Instantiate(const Template* t, Transform* parent);

  // A new game object, owned by the graph.
  static GameObject* CreateObject(std::string name, Transform* parent);
  // Registers a component just attached to its object and runs Awake/OnEnable when due.
  static void ComponentAttached(Component& component);
  // After a SetActive: runs OnEnable/OnDisable over the subtree when active-in-hierarchy changed.
  static void ActiveChanged(GameObject& object, bool wasActiveInHierarchy);
  // After a SetParent: the same, for a move under an active or inactive parent.
  static void HierarchyChanged(GameObject& object, bool wasActiveInHierarchy);
  // After Component::SetEnabled changed the flag.
  static void EnabledChanged(Component& component);

  // While instantiating, Awake/OnEnable wait until the outermost EndInstantiate.
  static void BeginInstantiate();
  static void EndInstantiate();

  // Deferred and immediate destruction (Object::Destroy / DestroyImmediate).
  static void ScheduleDestroy(Object* object, float delay);
  static void DestroyNow(Object* object);

  // Frame steps.
  static void RunFixedUpdates();
  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  // Step 10: the deferred destructions that are due.
  static void ProcessDestroys();
  // End of frame: frees the memory of destroyed objects and drops dead entries.
  static void Collect();

  // Live game objects in creation order.
  static std::vector<GameObject*> Objects();
  static std::vector<GameObject*> Roots();
  // Destroys every root not marked to survive scene loads (hooks run).
  static void DestroySceneObjects();

  static void MarkDead(Object& object);
  static bool Alive(const Object* object);
  static void ActivateComponent(Component* c);
  static void ActivateTree(GameObject* go);
  // Visit an object's components, or its children, as they are at the call (SceneGraph.cpp).
  template <class Visit>
  static void EachComponent(const GameObject& go, Visit visit);
  template <class Visit>
  static void EachChild(const GameObject& go, Visit visit);
  static void DisableComponent(Component* c);
  static void DeactivateTree(GameObject* go);
  static void RequestActivation(GameObject* go);
  static void Bury(Component* c);
  static void Kill(GameObject* go);
  // Whether a frame pass (0 Update, 1 LateUpdate, 2 FixedUpdate) calls the component now: started,
  // enabled, active, alive, updating (in that pass).
  static bool Called(const Component& component, int which);
  // After a change of any of that.
  static void Refresh(Component& component);
  template <class Hook>
  static void RunHook(const UpdateList& list, Hook hook);
};

}  // namespace host
