#pragma once
// WindowScene: what the window shows until the board and the match flow can lay out a stage: the
// two cameras, a 9 by 9 board floor with a fixed set of pieces, specials and layer objects from the
// sprite book, and a press highlight so the mouse can be tried. Registered as the scene "Window".

class WindowScene {
 public:
  static constexpr const char* kName = "Window";
  static void Register();
};
