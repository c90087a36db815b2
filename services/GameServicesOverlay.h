#pragma once
// GameServicesOverlay: draws the game services' list (achievements or leaderboards) that the
// desktop client opens, over everything, with a close button; it follows the client each frame.

#include <string>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class GameObject;
class UILabel;
}  // namespace host

class GameServicesOverlay : public host::Component {
 public:
  // A new overlay on its own user-interface root.
  static GameServicesOverlay* Create();

  // The list's panel: null until a list first opens.
  host::GameObject* panel() const { return panel_.get(); }
  host::GameObject* closeButton() const { return close_.get(); }
  std::string title() const;
  std::string rows() const;

  void LateUpdate() override;

 private:
  void Build();
  host::Ref<host::GameObject> panel_;
  host::Ref<host::GameObject> close_;
  host::Ref<host::UILabel> title_;
  host::Ref<host::UILabel> rows_;
};
