#include "host/core/GameObject.h"

#include "host/core/Component.h"
#include "host/core/Log.h"
#include "host/core/SceneGraph.h"

namespace host {

GameObject::GameObject(std::string name) : transform_(this) { name_ = std::move(name); }

// Defined here because destroying the component list needs the complete Component type, which the
// header only declares.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return SceneGraph::CreateObject(std::move(name), parent);
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  ActiveUnder(!parent || parent->gameObject()->activeInHierarchy_);
}

void GameObject::ActiveUnder(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  ++Component::walkVersion_;
  for (const auto& c : components_) {
    c->objectActive_ = now;
    SceneGraph::Refresh(*c);
  }
  for (Transform* child : transform_.children()) child->gameObject()->ActiveUnder(now);
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_ || !liveness()->object) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  if (!active) ++deactivations_;
  RefreshActiveInHierarchy();
  SceneGraph::ActiveChanged(*this, was);
}

// Cameras pick what they draw by layer: a drawer's kept walk holds it (Component::walkVersion).
void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  ++Component::walkVersion_;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  c.objectActive_ = activeInHierarchy_;
  // Most objects carry one to four: one allocation instead of a growth step per component.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(component));
  ++Component::walkVersion_;
  SceneGraph::ComponentAttached(c);
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* go : SceneGraph::Objects())
    if (go->name() == name && go->activeInHierarchy()) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::Roots() { return SceneGraph::Roots(); }

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->transform().root()->gameObject();
  if (root != object)
    Log::Warning("DontDestroyOnLoad on '" + object->name() + "' marks its root '" + root->name() + "'");
  root->survivesSceneLoad_ = true;
}

}  // namespace host
