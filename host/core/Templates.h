#pragma once
// Templates: the registry of named object builders (the platform's prefabs) and Instantiate.
//
// A template is a path ("ui/mission_window", "PF_Bomb") and a function that fills a fresh root
// object with children and components. Register at start-up; registering a path again replaces
// its builder but keeps the same Template (the object pool keys by `const Template*`). The registry
// is code, not scene state: a test Driver keeps what was registered before it started and drops
// what was registered while it ran, so each test starts from the same registry.
//
// Instantiate makes the root (named after the last segment of the path, at the local origin of
// `parent`), runs the builder, then runs Awake and OnEnable of every component of the new tree
// (parents before children, each component's Awake before its OnEnable) before it returns, when the
// tree is active in the hierarchy. Start follows in step 4 of the next frame.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class GameObject;
class Transform;
namespace testing {
class Driver;
}

class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Template(std::string path, Builder build);
  const std::string& path() const { return path_; }
  // The last segment of the path: the name of each new root.
  const std::string& name() const { return name_; }

 private:
  friend class Templates;
  friend GameObject* Instantiate(const Template* t, Transform* parent);
  std::string path_;
  std::string name_;  // kept, as every copy's root is named after it
  Builder build_;
};

class Templates {
 public:
  static const Template* Register(std::string path, Template::Builder build);
  // The template of a path, or null.
  static const Template* Get(std::string_view path);
  // Every registered path, in order (for tools and checks that walk them all).
  static std::vector<std::string> Paths();
  // The templates whose paths start with `prefix`, in path order.
  static std::vector<const Template*> WithPrefix(std::string_view prefix);

 private:
  friend class testing::Driver;
  using Saved = std::map<std::string, Template::Builder, std::less<>>;
  static Saved Save();
  // Drops templates registered since `saved` and puts its builders back.
  static void Restore(const Saved& saved);
};

// A fresh copy of the template; null (with a log line) for a null template.
GameObject* Instantiate(const Template* t, Transform* parent = nullptr);

}  // namespace host
