#pragma once
// GameManager: the frame object of the play scene. It owns the player's saved progress and holds
// the scene's settings (the tables' password). One exists per scene: Instance(), null while there
// is none. The start-up routine and the game states come with the start-up work.

#include <string>

#include "frame/GameData.h"
#include "host/core/Component.h"
#include "host/core/Object.h"

class GameManager : public host::Component {
 public:
  // The scene's frame object, or null while there is none.
  static GameManager* Instance() { return instance.get(); }

  // Takes the tables' password from its setting.
  void Awake() override;

  // The saved progress; a cloud load assigns a new copy in place, so references to the object stay
  // valid.
  GameData m_GameData;
  // Password of the resource tables, as the hex of its UTF-16LE bytes.
  std::string m_zipCode;

 private:
  static inline host::Ref<GameManager> instance;
};
