/*
 * Flips a value on click, shows it through a widget's alpha and tells the handlers. Enabled
 * toggles share one list, which Set and GetActiveToggle search by group, so a disabled toggle
 * takes no part in its group.
 */
#include "host/widgets/UIToggle.h"

#include "host/view/ViewRegistry.h"
#include "host/widgets/UIWidget.h"

namespace host {
namespace {
std::vector<UIToggle*>& Toggles() {
  static std::vector<UIToggle*> list;
  return list;
}
}  // namespace

UIToggle::~UIToggle() { detail::Unregister(Toggles(), this); }
void UIToggle::OnEnable() { detail::Register(Toggles(), this); }
void UIToggle::OnDisable() { detail::Unregister(Toggles(), this); }

UIToggle* UIToggle::GetActiveToggle(int group) {
  for (UIToggle* t : Toggles())
    if (t->group == group && t->value_) return t;
  return nullptr;
}

void UIToggle::SetActiveSprite(UIWidget* widget) {
  active_ = widget;
  Show();
}

void UIToggle::Show() {
  if (UIWidget* w = active_.get()) w->SetAlpha(value_ ? 1.f : 0.f);
}

void UIToggle::Set(bool on) {
  if (on == value_) return;
  // The others go off first, so their handlers run while this toggle still reads as off.
  if (on && group != 0) {
    for (UIToggle* t : std::vector<UIToggle*>(Toggles()))
      if (t != this && t->group == group && t->value_) t->Set(false);
  }
  value_ = on;
  Show();
  const Ref<UIToggle> self(this);
  // A handler may edit onChange or destroy this toggle: the loop runs over a copy and stops once
  // self is empty.
  const auto calls = onChange;
  for (const auto& f : calls) {
    if (!self) break;
    if (f) f(on);
  }
}

void UIToggle::OnPointerClick(const PointerEvent&) {
  if (group != 0 && value_ && !optionCanBeNone) return;
  Set(!value_);
}

}  // namespace host
