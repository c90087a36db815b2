#pragma once
// WindowTemplates: registers the template of every window this game opens ("ui/<id name>") and
// the scene's window root and dimmer.

namespace host {
class GameObject;
}

class WindowTemplates {
 public:
  // Registers every window template (safe to call again).
  static void Register();
  // A window manager with its window root and dimmer under a new object; the scene builders call it.
  static host::GameObject* CreateManager();
};
