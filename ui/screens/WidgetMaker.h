#pragma once
// WidgetMaker: the few calls the screen and map builders use to lay out their widgets: objects on
// the UI layer, sprites, labels (with the language's font) and buttons.

#include <functional>
#include <string>

#include "host/core/Math.h"

namespace host {
class GameObject;
class UILabel;
class UISprite;
class UIButton;
}  // namespace host

class WidgetMaker {
 public:
  // An object on the UI layer under `parent` at a local position.
  static host::GameObject* Object(std::string name, host::GameObject* parent, host::Vector3 at = {});
  static host::UISprite* Sprite(std::string name, host::GameObject* parent, host::Vector3 at, std::string sprite, int w,
                                int h, int depth);
  // A label in the language's font (FontManager), with a dark outline; `textId` ≥ 0 fills it from
  // the texts table each time it is shown.
  static host::UILabel* Label(std::string name, host::GameObject* parent, host::Vector3 at, std::string text, int w,
                              int h, int size, int depth, int textId = -1);
  // A pill button: a sprite with a collider, a drag that scrolls the list it lies on when `scrolls`,
  // and a label (text, or text id ≥ 0) over it; `click` runs on each click.
  static host::UIButton* Button(std::string name, host::GameObject* parent, host::Vector3 at, std::string sprite, int w,
                                int h, int depth, std::string text, int textId, std::function<void()> click);
};
