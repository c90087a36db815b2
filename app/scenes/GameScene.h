#pragma once
// GameScene: the game's two scenes. "Splash" shows our logo for 2.5 s and loads "Threematch", the
// play scene: the two cameras, the frame object (GameManager, which runs start-up), the board's
// objects (PlayScene), the window manager and the three screen roots under one UI root: the title,
// the world map and the in-game display. Start-up leads from the title into the map (or, on a
// first play, into stage 1).
//
// With a direct stage (the command line's --stage N), start-up leads straight into that stage
// instead, and the end of a play starts the next stage (after a clear) or the same one again; the
// map never shows.

namespace host {
class GameObject;
}

class GameScene {
 public:
  static constexpr const char* kSplash = "Splash";
  static constexpr const char* kPlay = "Threematch";

  // Registers the window templates and both scenes; directStage 0 plays through the map.
  static void Register(int directStage = 0);
  // The stage given to Register (0: none).
  static int directStage();
  // The UI root of the loaded scene, or null.
  static host::GameObject* uiRoot();
};
