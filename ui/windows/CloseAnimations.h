#pragma once
// The three close animations a window template may carry. Each sets a flag of its object's
// Animator to start the closing clip; the clip calls the end event at its last frame, which clears
// the flag and runs the collected EndAniCall handlers once.
//
//   Banner  "TO_BOTTOM", end event "Popup_pop"
//   Child   "TO_TOP",    end event "Popup_pop"
//   Parent  "TO_BOTTOM", end event "Popup_pop_WorldMap"; "Popup_pop_Game" clears "COMEBACK_GAME"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"
#include "ui/windows/IAniWindow.h"

namespace host {
class Animator;
}

class CloseAnimation : public host::Component, public IAniWindow {
 public:
  void AddEndAniCall(std::function<void()> handler) override;
  void RemoveEndAniCall() override;
  void CloseAni() override;
  bool IsClosing() const override { return !EndAniCall_.empty(); }
  void Start() override;

  // The animator of the object, taken on the first frame (or at the first CloseAni).
  host::Animator* ani();
  // The end event: clears `flag` and runs the handlers once.
  void EndAni(std::string_view flag);

 protected:
  CloseAnimation(std::string flag, std::string endEvent) : flag_(std::move(flag)), endEvent_(std::move(endEvent)) {}

 public:
  const std::string& flag() const { return flag_; }

 protected:
  const std::string& endEvent() const { return endEvent_; }

 private:
  std::string flag_, endEvent_;
  host::Ref<host::Animator> ani_;
  std::vector<std::function<void()>> EndAniCall_;
};

class Banner : public CloseAnimation {
 public:
  Banner() : CloseAnimation("TO_BOTTOM", "Popup_pop") {}
  void OnAnimationEvent(std::string_view name) override;
};

class Child : public CloseAnimation {
 public:
  Child() : CloseAnimation("TO_TOP", "Popup_pop") {}
  void OnAnimationEvent(std::string_view name) override;
};

class Parent : public CloseAnimation {
 public:
  Parent() : CloseAnimation("TO_BOTTOM", "Popup_pop_WorldMap") {}
  void OnAnimationEvent(std::string_view name) override;
};
