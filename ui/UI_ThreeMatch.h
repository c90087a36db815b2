#pragma once
// UI_ThreeMatch: the in-game heads-up display.
//
// Only the booster covers that the saved progress counts live here for now; the display fills in the
// rest. One display exists at a time (`Instance`, null while there is none).

#include <vector>

#include "host/core/Component.h"

class UI_ThreeMatch : public host::Component {
 public:
  UI_ThreeMatch();
  ~UI_ThreeMatch() override;
  UI_ThreeMatch(const UI_ThreeMatch&) = delete;
  UI_ThreeMatch& operator=(const UI_ThreeMatch&) = delete;

  static UI_ThreeMatch* Instance;

  // The lock covers of the three booster buttons, set with the scene.
  std::vector<host::GameObject*> m_cashItemCovers;
};
