#pragma once
// BaseWindow: the base of every popup window; BackBaseWindow: a window of the back stack, to which
// the back key goes while it is on top.
//
// A window is a template copy under the window root, shown (active) while open and hidden while
// closed; WindowManager opens and closes it. OpenCall runs once when the window's object becomes
// active and CloseCall once when it becomes inactive; each is cleared before it runs, so an action
// that opens or closes windows (this one too) cannot run twice. OnInit runs at every open.
//
// Close() is what the window's own buttons call: with a close animation (an IAniWindow on the
// object) the window stays open until the animation's end event (a second Close meanwhile adds
// nothing); without one it closes at once.

#include <functional>

#include "host/core/Component.h"

class BaseWindow : public host::Component {
 public:
  // When a close leaves this window on top, the bottom ad banner is shown again.
  bool isNativeAd = false;
  // The stacking value last given by the manager: every toolkit depth inside the window is its
  // template's plus this.
  int Depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  std::function<void()> OpenCall;
  std::function<void()> CloseCall;

  // Fills the window in; runs at every open, after the depth shift.
  virtual void OnInit() = 0;
  // Closes through the close animation when the window carries one.
  void Close();

  // The activation and deactivation hooks (OpenCall, CloseCall).
  void OnEnable() override;
  void OnDisable() override;

 private:
  int depth_ = 0;
};

class BackBaseWindow : public BaseWindow {
 public:
  // What the back key does while this window is on top.
  virtual void BackButtonClick() = 0;
};
