#pragma once
// MenuManager: the actions of the map's bottom button row. The game-services, shop, share and
// options buttons act only while input is on; quit always opens the quit window. A button whose
// window the game does not have yet is hidden. The notification
// switch flips the stored 0/1 (any other stored value is left alone). "More games" opens the
// maker's page (a setting; an empty one opens nothing and logs).

#include <string_view>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "ui/windows/WindowIds.h"

namespace host {
class UIGrid;
}

class MenuManager : public host::Component {
 public:
  static constexpr std::string_view kDeveloperPageSetting = "developer_page";

  static MenuManager* Instance() { return instance.get(); }
  // Read by the back key; nothing sets it.
  bool isOpen = false;
  host::Ref<host::GameObject> gamecenter_btn;
  // The row's layout, redone when a button shows or hides.
  host::Ref<host::UIGrid> m_menuGrid;
  // Buttons that open a window: each shows only while the game has that window, so no press goes
  // unanswered.
  std::vector<std::pair<host::Ref<host::GameObject>, WindowIds>> m_windowButtons;

  void moveToGameCenter();
  void moveToShop();
  void ShareClick();
  void OpenOptionPopup();
  void OnClickQuipButton();
  void moregameclick();
  void NotificationSetting();

  void Awake() override { instance = this; }
  void OnEnable() override;

 private:
  static inline host::Ref<MenuManager> instance;
};
