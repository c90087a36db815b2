#pragma once
// UI_ThreeMatch: the in-game heads-up display.
//
// Only the booster covers that the saved progress counts live here for now; the display fills in the
// rest. One display exists at a time: Instance(), null while there is none. Its Awake gives the
// saved progress the number of covers (GameData::DisplayCoverCount).

#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"

class UI_ThreeMatch : public host::Component {
 public:
  // The scene's display, or null while there is none.
  static UI_ThreeMatch* Instance() { return instance.get(); }

  void Awake() override;

  // The lock covers of the three booster buttons, set with the scene.
  std::vector<host::GameObject*> m_cashItemCovers;

 private:
  static inline host::Ref<UI_ThreeMatch> instance;
};
