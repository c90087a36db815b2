#pragma once
// UIRoot: the top of a user-interface tree. Its units are virtual pixels: the screen is
// activeHeight() units tall, 1136 by design, whatever the window's pixel size.
//
// Fit: with fitHeight (the default) the design height 1136 fills the screen height; with fitWidth
// the design width 640 fills the screen width (the height follows the aspect); with both, the
// whole 640 by 1136 design fits inside the screen; with neither, one unit is one pixel. The root
// scales its own transform so that, seen by the UI camera (orthographic size 1, centred on the
// root), its units come out at that size; it re-applies the scale each frame, so a screen resize
// or a change of fit takes effect on the next frame (or at once through UpdateScale).
//
// Screen and safe area in root units have their origin at the screen's centre. Widgets anchored to
// the root's object take the whole screen, or the safe area when useSafeArea is set.

#include "host/core/Component.h"

namespace host {

class UIRoot : public Component {
 public:
  static constexpr int kManualHeight = 1136;
  static constexpr int kManualWidth = 640;

  bool fitWidth() const { return fitWidth_; }
  void SetFitWidth(bool fit);
  bool fitHeight() const { return fitHeight_; }
  void SetFitHeight(bool fit);
  bool useSafeArea() const { return useSafeArea_; }
  void SetUseSafeArea(bool use) { useSafeArea_ = use; }

  // Root units of the screen's height.
  float activeHeight() const;
  // Root units per screen pixel.
  float pixelSizeAdjustment() const;
  // The screen, and its safe area, in root units centred on the root.
  Rect screenRect() const;
  Rect safeAreaRect() const;
  // The rectangle widgets anchored to the root fill: the safe area or the whole screen.
  Rect anchorRect() const { return useSafeArea_ ? safeAreaRect() : screenRect(); }

  // Applies the scale for the current screen and fit.
  void UpdateScale();

  // The root above an object (the object itself first), or null.
  static UIRoot* Find(const GameObject& object);

  void Awake() override { UpdateScale(); }
  void OnEnable() override { UpdateScale(); }
  void LateUpdate() override { UpdateScale(); }

 private:
  bool fitWidth_ = false;
  bool fitHeight_ = true;
  bool useSafeArea_ = false;
  // The scale last worked out, for the screen size and fit it was worked out for (asked every frame).
  struct Scaled {
    int width = -1, height = -1;
    bool fitWidth = false, fitHeight = false;
    float scale = 1;
  };
  Scaled scaled_;
};

}  // namespace host
