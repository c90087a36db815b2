#pragma once
// StageItemManager: the world map's list of stage buttons and the player's place on it.
//
// Only the progress counter that the saved progress reads lives here for now; the map fills in the
// rest. One map exists at a time (`Instance`, null while there is none).

#include "host/core/Component.h"

class StageItemManager : public host::Component {
 public:
  StageItemManager();
  ~StageItemManager() override;
  StageItemManager(const StageItemManager&) = delete;
  StageItemManager& operator=(const StageItemManager&) = delete;

  static StageItemManager* Instance;

  // Number of cleared stages as saved.
  int CurrentStage = 0;
};
