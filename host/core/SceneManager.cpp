/*
 * Keeps scene builders by name and changes scenes in two phases: LoadScene checks the name and
 * records the request, then ProcessPendingLoad destroys the old scene's roots and runs the new
 * builder. Both phases share one static state.
 */
#include "host/core/SceneManager.h"

#include <map>
#include <optional>

#include "host/core/Log.h"
#include "host/core/SceneGraph.h"

namespace host {
namespace {

struct Scenes {
  std::map<std::string, std::function<void()>, std::less<>> builders;
  std::string active;
  std::optional<std::string> pending;
};

Scenes& State() {
  static Scenes scenes;
  return scenes;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, std::function<void()> builder) {
  State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) { return State().builders.count(name) > 0; }

bool SceneManager::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
    return false;
  }
  State().pending = std::string(name);
  return true;
}

const std::string& SceneManager::activeSceneName() { return State().active; }

void SceneManager::ProcessPendingLoad() {
  Scenes& s = State();
  if (!s.pending) return;
  // The request is taken and cleared before hooks or the builder run, so a LoadScene made by
  // either stays pending for the next call. The active name is set before the builder, which
  // therefore reads its own scene's name.
  const std::string name = std::move(*s.pending);
  s.pending.reset();
  SceneGraph::DestroySceneObjects();
  s.active = name;
  auto it = s.builders.find(name);
  if (it != s.builders.end() && it->second) {
    // A copy: the builder may register scenes.
    const auto build = it->second;
    build();
  }
}

SceneManager::Saved SceneManager::Save() { return State().builders; }

void SceneManager::Restore(Saved saved) { State().builders = std::move(saved); }

void SceneManager::Reset() {
  State().active.clear();
  State().pending.reset();
}

}  // namespace host
