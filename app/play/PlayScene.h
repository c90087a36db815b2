#pragma once
// PlayScene: the objects of the play scene ("Threematch"): the object pool, the layer and piece
// catalogues, the goal manager, the match controller with its game field, the effect manager and
// the ability routines, the phone services (ads, game services, analytics), the issue-report object and the log console. The window's stage and the
// headless simulator build it the same way; the cameras, if any, come first, since the controller
// reads the main camera when it wakes.

namespace host {
class GameObject;
}
class AdManager;
class MatchManager;
class MissionManager;

struct PlayScene {
  static constexpr const char* kName = "Threematch";

  host::GameObject* root = nullptr;
  MatchManager* match = nullptr;
  MissionManager* mission = nullptr;
  AdManager* ads = nullptr;

  // Creates the objects in the current scene (registering the board's templates) and wakes them.
  static PlayScene Build();
};
