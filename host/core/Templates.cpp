#include "host/core/Templates.h"

#include <map>
#include <memory>

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/SceneGraph.h"

namespace host {
namespace {

std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
  return registry;
}

// Keeps the instantiation bracket balanced when a builder throws.
struct InstantiateScope {
  explicit InstantiateScope(void (*end)()) : end_(end) {}
  ~InstantiateScope() { end_(); }
  InstantiateScope(const InstantiateScope&) = delete;
  InstantiateScope& operator=(const InstantiateScope&) = delete;
  void (*end_)();
};

}  // namespace

Template::Template(std::string path, Builder build) : path_(std::move(path)), build_(std::move(build)) {
  const std::size_t slash = path_.rfind('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

const Template* Templates::Register(std::string path, Template::Builder build) {
  auto& registry = Registry();
  auto it = registry.find(path);
  if (it != registry.end()) {
    it->second->build_ = std::move(build);
    return it->second.get();
  }
  // The path is copied here because it is moved into the map as the key below.
  auto t = std::make_unique<Template>(path, std::move(build));
  const Template* raw = t.get();
  registry.emplace(std::move(path), std::move(t));
  return raw;
}

const Template* Templates::Get(std::string_view path) {
  auto& registry = Registry();
  auto it = registry.find(path);
  return it == registry.end() ? nullptr : it->second.get();
}

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  for (const auto& [path, t] : Registry()) out.push_back(path);
  return out;
}

std::vector<const Template*> Templates::WithPrefix(std::string_view prefix) {
  std::vector<const Template*> out;
  auto& registry = Registry();
  for (auto it = registry.lower_bound(prefix); it != registry.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->second.get());
  return out;
}

Templates::Saved Templates::Save() {
  Saved saved;
  for (const auto& [path, t] : Registry()) saved.emplace(path, t->build_);
  return saved;
}

void Templates::Restore(const Saved& saved) {
  auto& registry = Registry();
  for (auto it = registry.begin(); it != registry.end();) {
    const auto kept = saved.find(it->first);
    if (kept == saved.end()) {
      // This frees the Template, so pointers to it from Register or Get must not be used
      // afterwards.
      it = registry.erase(it);
    } else {
      it->second->build_ = kept->second;
      ++it;
    }
  }
}

GameObject* Instantiate(const Template* t, Transform* parent) {
  if (!t) {
    Log::Error("Instantiate: no template");
    return nullptr;
  }
  SceneGraph::BeginInstantiate();
  // Runs on return and on a throw, after the builder has filled the tree. EndInstantiate is
  // private, so it is named here, in a friend function, and passed as a pointer.
  InstantiateScope scope(&SceneGraph::EndInstantiate);
  GameObject* root = GameObject::Create(t->name(), parent);
  if (t->build_) t->build_(*root);
  return root;
}

}  // namespace host
