#pragma once
// GameManager: the frame object of the play scene. It owns the player's saved progress and holds
// the scene's settings (the tables' password). One exists at a time (`Instance`, null while there is
// none). The start-up routine and the game states come with the start-up work.

#include <string>

#include "frame/GameData.h"

class GameManager {
 public:
  // Takes the tables' password from the setting "table_zip_password".
  GameManager();
  ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  static GameManager* Instance;

  // The saved progress; a cloud load assigns a new copy in place, so references to the object stay
  // valid.
  GameData m_GameData;
  // Password of the resource tables, as the hex of its UTF-16LE bytes.
  std::string m_zipCode;
};
