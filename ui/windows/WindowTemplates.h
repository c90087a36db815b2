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
  // A window manager with its window root and dimmer under `uiRoot` (the scene's UI root); the
  // scene builders call it.
  static host::GameObject* CreateManager(host::GameObject* uiRoot);

 private:
  // The dialogs, and the windows of a stage and of the map.
  static void RegisterDialogs();
  static void RegisterPlayWindows();
  // The map's settings and shop windows.
  static void RegisterMetaWindows();
};
