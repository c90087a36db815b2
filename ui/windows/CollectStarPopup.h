#pragma once
// CollectStarPopup: the collect-star box, opened once the collected stars reach the current
// maximum. The prize (a booster kind) and whether its ad bonus was watched are stored ("rewardItem",
// "rewardItemAD"), so a box closed without taking offers the same prize after a restart. Take grants
// the booster once per opening (twice with the ad bonus) and carries the stars above the maximum
// over to the next box.
//
// The box's animator plays "CollectBox" (an ad is offered), "CollectBox2" (the ad bonus is in) and
// "CollectBox3" (no ad); the last two end by showing the second take button.

#include <string_view>

#include "host/core/Object.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class Animator;
class GameObject;
class UISprite;
}  // namespace host

class CollectStarPopup : public BackBaseWindow {
 public:
  static constexpr const char* kShowOkEvent = "ShowOKButton2";

  host::Ref<host::UISprite> ImageSprite, ImageSprite2;
  host::Ref<host::Animator> Animator;
  host::Ref<host::GameObject> OpenBox, CloseBox, Button, OKButton, OKButton2, ADButton;
  bool rewardItemAD = false;
  bool isClickOkButton = false;
  int index = 0;

  void OnInit() override;
  void ClickBox();
  void OnClickVideo();
  void OnClickOKButton();
  void ExitClick() { BackButtonClick(); }
  void BackButtonClick() override { Close(); }
  void OnAnimationEvent(std::string_view name) override;
  void Awake() override {}

 private:
  void Play(const char* state);
};
