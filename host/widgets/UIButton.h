#pragma once
// UIButton: calls its click actions when its object is clicked (pressed and released over it,
// without dragging away by more than kClickSlop pixels, so a drag through a scroll view does not
// click), each with the clicked object. Needs a collider on its object (UIBoxCollider).
//
// Looks: the target widget (tweenTarget; by default the widget on the button's object) takes the
// normal colour and sprite, the hover ones while the pointer is over it with no press (see
// Input.h), the pressed ones while held, the disabled ones while the button is disabled (a
// disabled button shows no hover); an empty sprite name keeps the normal sprite. The normal colour is the target's colour when
// the button starts. A disabled button takes no clicks; SetIsEnabled also switches its collider.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {

class UIWidget;

class UIButton : public Component {
 public:
  using Action = std::function<void(GameObject* clicked)>;
  static constexpr float kClickSlop = 10.f;

  std::vector<Action> onClick;
  void AddOnClick(Action action) { onClick.push_back(std::move(action)); }

  bool isEnabled() const { return isEnabled_; }
  void SetIsEnabled(bool enabled);

  UIWidget* tweenTarget() const;
  void SetTweenTarget(UIWidget* target);
  Color defaultColor() const { return defaultColor_; }
  void SetDefaultColor(Color c);
  Color pressedColor() const { return pressedColor_; }
  void SetPressedColor(Color c) { pressedColor_ = c; }
  Color disabledColor() const { return disabledColor_; }
  void SetDisabledColor(Color c) { disabledColor_ = c; }
  Color hoverColor() const { return hoverColor_; }
  void SetHoverColor(Color c) {
    hoverColor_ = c;
    ApplyLook();
  }
  void SetSprites(std::string normal, std::string pressed, std::string disabled);
  void SetHoverSprite(std::string hover) {
    hoverSprite_ = std::move(hover);
    ApplyLook();
  }
  bool isHovered() const { return hovered_; }

  bool isPressed() const { return pressed_; }
  // The button whose actions are running, or null.
  static UIButton* current();

  void Awake() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnHover(bool isOver) override;
  void OnDisable() override;

 private:
  void ApplyLook();

  bool isEnabled_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool colorTaken_ = false;
  Vector2 pressAt_{};
  Ref<UIWidget> target_;
  Color defaultColor_ = Color::white();
  Color pressedColor_ = {0.72f, 0.72f, 0.72f, 1};
  Color disabledColor_ = {0.5f, 0.5f, 0.5f, 1};
  Color hoverColor_ = {0.85f, 0.85f, 0.85f, 1};
  std::string normalSprite_, pressedSprite_, disabledSprite_, hoverSprite_;
};

}  // namespace host
