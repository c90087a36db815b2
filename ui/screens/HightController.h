#pragma once
// Safe-area fitters: objects that make room for a notch or status bar at the top of the screen, and
// for the medium bottom banner.
//
// The top inset is H − S − Y pixels (H the screen height, S and Y the safe area's height and y, each
// rounded to whole pixels, halves to even); in UI units it is 1136 ÷ H × inset × the UI camera's
// orthographic size. It applies only when the safe area is shorter than the screen. On the desktop
// the safe area is the whole window, so these leave their targets as they are.
//
//   HightController           (created, and each time shown) the target widget's bottom anchor moves
//                             down by the inset: −(|initial offset| + inset units, rounded half-even)
//   TopHightController        (each time shown) its object at (0, −inset units, 0), else at 0
//   AdsHightController        (created) on a screen taller than 1.8 × its width, its object at
//                             (0, −50, 0)
//   AdsMediumHightController  (each time shown) lifts its object over the medium bottom banner by at
//                             most what the banner overhangs heightHalf, keeping clear of the inset;
//                             at 0 while the player owns the ad-free state

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class UIWidget;
}

class HightController : public host::Component {
 public:
  // The top inset in pixels (0 when the safe area is the whole screen) and in UI units.
  static int InsetPixels();
  static float InsetUnits();
  // Whether the safe area is shorter than the screen.
  static bool HasInset();
  // The rounded safe-area height and the screen height, as the fitters log them.
  static int SafeHeight();

  host::Ref<host::UIWidget> m_target;
  int m_bottomAnchorAbsolute = 0;
  bool m_init = false;

  void Awake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void Apply();
};

class TopHightController : public host::Component {
 public:
  void OnEnable() override { Apply(); }
  void Apply();
};

class AdsHightController : public host::Component {
 public:
  void Awake() override;
};

class AdsMediumHightController : public host::Component {
 public:
  // Half the height the object may give up to the banner, set with the scene.
  float heightHalf = 0;
  void OnEnable() override { Apply(); }
  void Apply();
};
