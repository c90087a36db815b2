#pragma once
// SceneManager: scenes by name. A scene is a builder that creates the scene's objects.
//
// LoadScene only asks: the load happens at the end of the frame (step 10, after the deferred
// destructions), where every root not marked with GameObject::DontDestroyOnLoad is destroyed (its
// OnDisable and OnDestroy run) and then the builder runs. The last request in a frame wins. Like
// templates, registered scenes survive a new Driver.

#include <functional>
#include <string>
#include <string_view>

namespace host {

class SceneManager {
 public:
  static void RegisterScene(std::string name, std::function<void()> builder);
  static bool HasScene(std::string_view name);
  // Asks for a load at the end of this frame; false (and a log line) for an unknown name.
  static bool LoadScene(std::string_view name);
  // The last loaded scene; empty before the first load.
  static const std::string& activeSceneName();

  // Frame.h only: runs the pending load, if any.
  static void ProcessPendingLoad();
  // Forgets the active scene and a pending load (the registry stays).
  static void Reset();
};

}  // namespace host
