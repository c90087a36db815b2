#pragma once
// StageItemManager: the world map's list of stage buttons and the player's place on it.
//
// Only the progress counter that the saved progress reads lives here for now; the map fills in the
// rest. One map exists at a time: Instance(), null while there is none. Its Awake gives the saved
// progress the map's counter (GameData::MapCurrentStage).

#include "host/core/Component.h"
#include "host/core/Object.h"

class StageItemManager : public host::Component {
 public:
  // The scene's map, or null while there is none.
  static StageItemManager* Instance() { return instance.get(); }

  void Awake() override;

  // Number of cleared stages as saved.
  int CurrentStage = 0;

 private:
  static inline host::Ref<StageItemManager> instance;
};
