#pragma once
// EditorMode: the stage editor's scene, "EditorMode", for the landscape editor window: the UI
// camera and root, the layer catalogue the placement checks read, the palette from the resource
// folder, the editor's objects (EditorScene) drawn through widgets, and the Save, Load, New and Play
// buttons. Play hands over to the play scene; F5 there comes back here on the same stage.
//
// `SpriteExists`, when set (the window build sets it from its sprite book), lets the view fall back
// to a neighbouring picture for a name the book lacks.

#include <functional>
#include <string>
#include <string_view>

class EditorMode {
 public:
  static constexpr const char* kScene = "EditorMode";
  // The editor window's size and preference keys (its own, apart from the game's "window.*").
  static constexpr int kWidth = 1600, kHeight = 900;
  static constexpr const char* kWindowKeys = "editor_window.";

  // Registers the scene; it opens on this stage and set unless play handed others back.
  static void Register(int stage, int set);
  static inline std::function<bool(std::string_view)> SpriteExists;
  // The sprite drawn for a picture name: the name, else the name with its trailing number dropped
  // or a first number added, else the placeholder.
  static std::string Resolve(const std::string& name);
};
