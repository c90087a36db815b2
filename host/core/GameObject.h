#pragma once
// GameObject: a named node of the scene with a transform, an active flag, a layer and components.
//
// Activation: an object is active in the hierarchy when it and every ancestor are active. Awake runs
// once, the first time a component's object is active in the hierarchy; OnEnable/OnDisable run inside
// the call that changes the active state, on every enabled component of every object whose
// active-in-hierarchy changes (parents before children); SetActive with the current value does
// nothing. AddComponent on an active object runs Awake then OnEnable inside the call, except while a
// template is being instantiated, when they run for the whole new tree just before Instantiate
// returns. Start runs in step 4 of the next frame (see Frame.h).
//
// Ownership: the scene graph owns every object; Create and Instantiate give non-owning pointers.
// Objects created during a frame take part in Update from the next frame on.
//
// Component.h includes this header, so a component's file has both; code that only moves objects
// may include this one alone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "host/core/Object.h"
#include "host/core/Transform.h"

namespace host {

class Component;

namespace detail {
// dynamic_cast<T*> of a component, with the answer for each class remembered per T: the scene's
// walks (FindObjectsOfType, GetComponentsInChildren) ask the same question of thousands of
// components of a few dozen classes, and a cast that fails searches the whole class tree each time.
// C is always Component: a parameter, so that the class need only be complete where this is used.
// A table of 16 by the class's address keeps the last answers in front of the map: the map's lookup
// (a division, and the start-up check of a thread-local with a constructor) costs several times it.
template <class T, class C>
T* CastComponent(C* c) {
  if constexpr (requires(C* p) { static_cast<T*>(p); }) {
    struct Seen {
      const std::type_info* type;
      bool is;
    };
    static constinit thread_local Seen recent[16] = {};
    const std::type_info* type = &typeid(*c);
    Seen& slot = recent[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15u) >> 60];
    if (slot.type != type) {
      static thread_local std::unordered_map<const std::type_info*, bool> known;
      auto it = known.find(type);
      if (it == known.end()) it = known.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
      slot = {type, it->second};
    }
    return slot.is ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
}  // namespace detail

class GameObject final : public Object {
 public:
  // A new active root object (or a child of `parent`, at local origin) in the current scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by SetActive and SetParent, so reading it costs nothing.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Rises with every object switched off (activeSelf): a walk over objects can tell that all it saw
  // on is still on.
  static std::uint64_t deactivations() { return deactivations_; }

  int layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->hooks_ = HooksOf<T>();
    AttachComponent(std::move(owned));
    return raw;
  }
  // The first component of type T on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = detail::CastComponent<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first from this object (itself first); inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then each ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first active object with this name, or null.
  static GameObject* Find(std::string_view name);
  // Root objects of the scene in creation order (active or not).
  static std::vector<GameObject*> Roots();
  // Marks the object (a root) to survive scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  bool survivesSceneLoad() const { return survivesSceneLoad_; }

 private:
  friend class SceneGraph;
  friend class Transform;
  explicit GameObject(std::string name);
  void AttachComponent(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy from the parent's, and the children's where it changed.
  void RefreshActiveInHierarchy();
  // The same, with the parent's activeInHierarchy given.
  void ActiveUnder(bool parentActive);

  // Which per-frame hooks a component class overrides, so the frame's passes visit only those
  // components, and whether it has an OnDestroy of its own, so a dying tree's last pass visits only
  // those. An override it cannot see (private, or ambiguous) counts as one.
  static constexpr unsigned char kRunsUpdate = 1, kRunsLateUpdate = 2, kRunsFixedUpdate = 4, kRunsOnDestroy = 8;
  using PlainHook = void (Component::*)();
  template <class T>
  static constexpr unsigned char HooksOf() {
    unsigned char runs = 0;
    if constexpr (requires { &T::Update; }) {
      if constexpr (!std::is_same_v<decltype(&T::Update), PlainHook>) runs |= kRunsUpdate;
    } else {
      runs |= kRunsUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), PlainHook>) runs |= kRunsLateUpdate;
    } else {
      runs |= kRunsLateUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), PlainHook>) runs |= kRunsFixedUpdate;
    } else {
      runs |= kRunsFixedUpdate;
    }
    if constexpr (requires { &T::OnDestroy; }) {
      if constexpr (!std::is_same_v<decltype(&T::OnDestroy), PlainHook>) runs |= kRunsOnDestroy;
    } else {
      runs |= kRunsOnDestroy;
    }
    return runs;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  std::string tag_;
  static inline std::uint64_t deactivations_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesSceneLoad_ = false;
  // Inside a destruction of its tree: hooks there must not wake it again.
  bool dying_ = false;
};

// The first component of type T on any object of the scene (active objects unless asked), in the
// order of the roots and then depth first.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* root : GameObject::Roots())
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* root : GameObject::Roots())
    for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace host
