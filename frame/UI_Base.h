#pragma once
// UI_Base: a screen root, one per game state. GameManager::SetGameState shows the root of the new
// state (running its StartUI) and hides the others; the old root's EndUI runs first. The roots
// themselves (title, world map, in-game) live in ui/; the frame knows them only through this base.

#include "host/core/Component.h"

// The three game states; the values are the saved and logged numbers.
enum class GAMESTATE : int { Main = 0, WorldMap = 1, ThreeMatch = 2 };

class UI_Base : public host::Component {
 public:
  // The state this root belongs to, set with the scene.
  GAMESTATE m_GameState = GAMESTATE::Main;

  // Runs after the root has been shown for its state.
  virtual void StartUI() = 0;
  // Runs before another state's root takes over, and when the root is destroyed.
  virtual void EndUI() = 0;

  void OnDestroy() override { EndUI(); }
};
