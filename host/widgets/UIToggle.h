#pragma once
// UIToggle: an on/off switch flipped by a click on its object. Its active widget (a check mark)
// shows at full alpha when on and alpha 0 when off. Toggles sharing a group number other than 0
// are radio buttons: turning one on turns the others off, and a click on the one that is on does
// nothing unless optionCanBeNone. onChange runs after the value changed, with the new value.
// Needs a collider on its object.

#include <functional>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {

class UIWidget;

class UIToggle : public Component {
 public:
  int group = 0;
  bool optionCanBeNone = false;
  std::vector<std::function<void(bool)>> onChange;

  bool value() const { return value_; }
  void Set(bool on);
  UIWidget* activeSprite() const { return active_.get(); }
  void SetActiveSprite(UIWidget* widget);

  // The toggle that is on in the group, or null.
  static UIToggle* GetActiveToggle(int group);

  ~UIToggle() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void Show();

  bool value_ = false;
  Ref<UIWidget> active_;
};

}  // namespace host
