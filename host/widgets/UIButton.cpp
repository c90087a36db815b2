#include "host/widgets/UIButton.h"

#include "host/core/GameObject.h"
#include "host/view/Collider2D.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/UIWidget.h"

namespace host {
namespace {
UIButton* currentButton = nullptr;
}

UIButton* UIButton::current() { return currentButton; }

UIWidget* UIButton::tweenTarget() const {
  if (target_) return target_.get();
  return gameObject()->GetComponent<UIWidget>();
}

// A new target's current colour becomes the normal one. Null returns to the widget on the button's
// own object and keeps a normal colour already taken.
void UIButton::SetTweenTarget(UIWidget* target) {
  target_ = target;
  if (target) {
    defaultColor_ = target->color();
    colorTaken_ = true;
  }
  ApplyLook();
}

void UIButton::SetDefaultColor(Color c) {
  defaultColor_ = c;
  colorTaken_ = true;
  ApplyLook();
}

void UIButton::SetSprites(std::string normal, std::string pressed, std::string disabled) {
  normalSprite_ = std::move(normal);
  pressedSprite_ = std::move(pressed);
  disabledSprite_ = std::move(disabled);
  ApplyLook();
}

void UIButton::Awake() {
  if (UIWidget* t = tweenTarget(); t && !colorTaken_) {
    defaultColor_ = t->color();
    colorTaken_ = true;
  }
  ApplyLook();
}

void UIButton::SetIsEnabled(bool enabled) {
  isEnabled_ = enabled;
  // Otherwise a button disabled while held would look pressed when enabled again.
  if (!enabled) pressed_ = false;
  if (auto* c = gameObject()->GetComponent<Collider2D>()) c->SetEnabled(enabled);
  ApplyLook();
}

void UIButton::ApplyLook() {
  UIWidget* t = tweenTarget();
  if (!t) return;
  if (!colorTaken_) {
    defaultColor_ = t->color();
    colorTaken_ = true;
  }
  const bool hover = hovered_ && !pressed_;
  const Color c = !isEnabled_ ? disabledColor_ : pressed_ ? pressedColor_ : hover ? hoverColor_ : defaultColor_;
  // The look tints; the alpha stays the widget's own (tweens and fades own it).
  t->SetColor({c.r, c.g, c.b, t->alpha()});
  if (auto* s = dynamic_cast<UISprite*>(t)) {
    const std::string& name = !isEnabled_ ? disabledSprite_
                              : pressed_  ? pressedSprite_
                              : hover     ? hoverSprite_
                                          : normalSprite_;
    if (!name.empty())
      s->SetSpriteName(name);
    else if (!normalSprite_.empty())
      s->SetSpriteName(normalSprite_);
  }
}

void UIButton::OnPointerDown(const PointerEvent& e) {
  pressAt_ = e.screenPosition;
  if (!isEnabled_) return;
  pressed_ = true;
  ApplyLook();
}

void UIButton::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyLook();
}

void UIButton::OnPointerClick(const PointerEvent& e) {
  if (!isEnabled_) return;
  if ((e.screenPosition - pressAt_).magnitude() > kClickSlop) return;
  // An action may click another button; putting the outer one back keeps current() right for the
  // actions still to run.
  UIButton* previous = currentButton;
  currentButton = this;
  const Ref<GameObject> self(gameObject());
  // Copied: an action may add or clear actions.
  const std::vector<Action> actions = onClick;
  for (const Action& a : actions) {
    // An action may destroy the object; the remaining actions are then skipped, and no member is
    // touched after the loop.
    if (!self) break;
    if (a) a(self.get());
  }
  currentButton = previous;
}

void UIButton::OnHover(bool isOver) {
  hovered_ = isOver;
  ApplyLook();
}

void UIButton::OnDisable() {
  pressed_ = false;
  hovered_ = false;
  ApplyLook();
}

}  // namespace host
