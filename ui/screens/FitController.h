#pragma once
// FitController: picks the UI root's fit by the screen's shape. The root fits the width, unless the
// screen's width ÷ height is exactly one of the listed ratios (compared as w·y = h·x in whole
// pixels), where it fits the height instead. A screen wider than the 640 by 1136 design (a desktop
// window turned landscape) also fits the height: fitting its width would push the top and bottom of
// every screen out of sight. It runs when created and again whenever the screen's size changes (a
// window resize), after the resize hook (the game's camera sizing).

#include <functional>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"

namespace host {
class UIRoot;
}

class FitController : public host::Component {
 public:
  // Width and height of the ratios that fit the height, set with the scene.
  std::vector<host::Vector2> m_ListPPI_Ratio;
  // The root on the same object (taken at Awake when not set).
  host::UIRoot* uiroot = nullptr;
  // Runs before the fit is redone after a resize (the running game sizes its cameras there).
  static inline std::function<void()> OnResize;

  // Whether a width by height screen fits the height with these ratios.
  static bool FitsHeight(int width, int height, const std::vector<host::Vector2>& ratios);

  void Awake() override;
  void LateUpdate() override;
  void Apply();

 private:
  int width_ = -1, height_ = -1;
};
