#include "ui/screens/BgHeightController.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/view/Screen.h"
#include "host/widgets/UIWidget.h"

void BgHeightController::Start() {
  host::UIWidget* sprite = _sprite.get();
  if (!sprite) return;
  sprite->topAnchor.absolute = 0;
  sprite->bottomAnchor.absolute = -300;
  // Taller than 1.8: height · 10 > width · 18, in whole numbers.
  if (static_cast<long>(host::Screen::height()) * 10 > static_cast<long>(host::Screen::width()) * 18) {
    if (host::GameObject* bg = m_background.get()) bg->transform().SetLocalPosition({0, -70, 0});
    sprite->bottomAnchor.absolute = -380;
  }
  sprite->UpdateAnchors();
}
