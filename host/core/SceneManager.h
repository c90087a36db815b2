#pragma once
// SceneManager: scenes by name. A scene is a builder that creates the scene's objects.
//
// LoadScene only asks: the load happens at the end of the frame (step 10, after the deferred
// destructions), where every root not marked with GameObject::DontDestroyOnLoad is destroyed (its
// OnDisable and OnDestroy run) and then the builder runs. The last request in a frame wins. Like
// templates, scenes registered while a test Driver runs are dropped when it ends.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace host {

class Frame;
namespace testing {
class Driver;
}

class SceneManager {
 public:
  static void RegisterScene(std::string name, std::function<void()> builder);
  static bool HasScene(std::string_view name);
  // Asks for a load at the end of this frame; false (and a log line) for an unknown name.
  static bool LoadScene(std::string_view name);
  // The last loaded scene; empty before the first load.
  static const std::string& activeSceneName();

 private:
  friend class Frame;
  friend class testing::Driver;
  // Step 10: runs the pending load, if any.
  static void ProcessPendingLoad();
  // Forgets the active scene and a pending load (the registry stays).
  static void Reset();
  using Saved = std::map<std::string, std::function<void()>, std::less<>>;
  static Saved Save();
  static void Restore(Saved saved);
};

}  // namespace host
