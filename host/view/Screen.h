#pragma once
// Screen: the size of the game's drawing surface in pixels and the part of it that is safe from
// notches and rounded corners.
//
// The headless driver sets it (640 by 1136 by default); the window build sets it from the window.
// Screen coordinates are pixels with the origin at the lower left. Until a safe area is set it is
// the whole screen, and it follows size changes.

#include "host/core/Math.h"

namespace host {

class Screen {
 public:
  static int width();
  static int height();
  // The safe area in pixels (origin lower left); the whole screen when none was set.
  static Rect safeArea();

  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area);
  // Whether the game asks that the display never blank or sleep while it runs (off by default);
  // the window build holds the screen saver off while it is set.
  static bool neverSleep();
  static void SetNeverSleep(bool neverSleep);
  // Back to 640 by 1136 with no safe-area insets, sleep allowed.
  static void Reset();
};

}  // namespace host
