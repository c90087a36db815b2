#pragma once
// WindowLook: the pieces the window templates are built from, in the game's window style (cream
// framed panel, pink title ribbon, pill buttons with outlined white captions). Every object made
// here is on the user-interface layer.

#include <functional>
#include <string>

#include "host/core/Math.h"

namespace host {
class Animator;
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace host

class WindowLook {
 public:
  static constexpr const char* kTitleFont = "Font/Cafe24Ohsquare";
  static constexpr const char* kBodyFont = "Font/Body";

  // A child object on the user-interface layer at a local position.
  static host::GameObject* Child(host::GameObject* parent, std::string name, host::Vector3 at = {});
  // The window's own panel on the root and its framed body (w × h) with a title ribbon; gives the
  // body.
  static host::GameObject* Frame(host::GameObject* root, int w, int h);
  static host::UISprite* Sprite(host::GameObject* parent, std::string name, std::string sprite, host::Vector3 at, int w,
                                int h, int depth);
  static host::UILabel* Label(host::GameObject* parent, std::string name, host::Vector3 at, int w, int h, int depth,
                              int size, bool title = false);
  // The title label on the ribbon of a Frame.
  static host::UILabel* Title(host::GameObject* body, int h);
  // A pill button (sprite "ui_button_green", "ui_button_orange" or "ui_button_grey") with a caption.
  static host::UIButton* Button(host::GameObject* parent, std::string name, const char* sprite, host::Vector3 at, int w,
                                int h, int depth, std::function<void()> click);
  // The caption label of a Button.
  static host::UILabel* Caption(host::UIButton* button);
  // A close animation's clip on the root: an idle state, and a closing one entered when `flag` is
  // set that moves the body by `move` and shrinks it over 0.2 s and calls `endEvent` at its end.
  static host::Animator* CloseClip(host::GameObject* root, const std::string& flag, const std::string& endEvent,
                                   host::Vector3 move);
  // A full-screen dimmer (a panel with a dark fill that takes every press), hidden.
  static host::GameObject* Dimmer(host::GameObject* parent);
  // A label that shows text `id` of the current language each time it is shown.
  static void Localize(host::UILabel* label, int id);
  // The localised text of an id; empty for a negative id.
  static std::string Text(int id);
};
