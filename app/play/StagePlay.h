#pragma once
// StagePlay: the stage the window opens on until the launch-to-map screens land. Its scene
// ("Threematch") holds the two cameras, the play scene and this component, which starts the stage,
// keeps the moves, score and goals the text over the board shows, closes the windows that would
// wait for a person as their close buttons would (the goals window once the pieces are placed, the
// result, continue and game-over windows declining any offer), and after a clear or a fail loads the
// scene again on the next stage (stage 1 after the last) or the same one.

#include <cstdint>
#include <string>
#include <vector>

#include "frame/MissionInfo.h"
#include "host/core/Component.h"
#include "host/core/Object.h"

class MatchManager;
namespace host {
class Camera;
namespace sdl {
class Renderer;
}
}  // namespace host

class StagePlay : public host::Component {
 public:
  // How long the cleared or failed line stays before the next play, in frames.
  static constexpr int kEndFrames = 120;

  static StagePlay* Instance() { return instance.get(); }
  // Registers the scene, opening on `stage` when it is loaded.
  static void Register(int stage);
  // The stage the scene opens on next.
  static int NextStage() { return stage_; }
  // Whether the stage's record loads (the loader logs why not).
  static bool Loads(int stage);
  // The text over the board: stage, moves, score, goals and the end line (UI camera only).
  static void Draw(host::sdl::Renderer& renderer, const host::Camera& camera);

  int stage = 0;
  int moves = 0;
  std::int64_t score = 0;
  std::vector<MissionInfo> goals;
  // "clear" or "fail" once the play ended.
  std::string ended;
  MatchManager* match = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  static inline host::Ref<StagePlay> instance;
  static inline int stage_ = 1;
  void Begin();
  void SetHooks();
  int goalsOpenFrame_ = -1;
  int endFrame_ = -1;
};
