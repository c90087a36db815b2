#pragma once
// IAniWindow: a window's close animation. CloseAni starts it; the handlers added to EndAniCall run
// once when the animation's end event fires, and are then cleared.

#include <functional>

class IAniWindow {
 public:
  virtual ~IAniWindow() = default;
  virtual void AddEndAniCall(std::function<void()> handler) = 0;
  virtual void RemoveEndAniCall() = 0;
  virtual void CloseAni() = 0;
  // Between CloseAni and the end event.
  virtual bool IsClosing() const = 0;
};
