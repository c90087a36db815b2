/*
 * Turns a clamped, optionally stepped value into either a sprite's fill amount or a widget's width
 * or height. Both SetValue and a change of foreground end in ForceUpdate, which does nothing until
 * a foreground is set.
 */
#include "host/widgets/UIProgressBar.h"

#include <cmath>

#include "host/widgets/UISprite.h"

namespace host {

void UIProgressBar::SetForegroundWidget(UIWidget* widget) {
  foreground_ = widget;
  fullSize_ = -1;
  ForceUpdate();
}

void UIProgressBar::SetValue(float v) {
  v = Mathf::Clamp01(v);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
  if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
  if (v == value_) return;
  value_ = v;
  ForceUpdate();
  // Iterates over a copy, so a callback may add or remove entries.
  const auto calls = onChange;
  for (const auto& f : calls)
    if (f) f();
}

void UIProgressBar::ForceUpdate() {
  UIWidget* fg = foreground_.get();
  if (!fg) return;
  const bool horizontal = fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
  const bool inverted = fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
  if (auto* s = dynamic_cast<UISprite*>(fg); s && s->type() == UISprite::Type::Filled) {
    s->SetFillDirection(horizontal ? UISprite::FillDirection::Horizontal : UISprite::FillDirection::Vertical);
    s->SetInvertFill(inverted);
    s->SetFillAmount(value_);
    return;
  }
  // Measured once, before the first stretch; later the widget's size already reflects the value.
  if (fullSize_ < 0) fullSize_ = horizontal ? fg->width() : fg->height();
  const int size = static_cast<int>(std::lround(float(fullSize_) * value_));
  if (horizontal)
    fg->SetWidth(size);
  else
    fg->SetHeight(size);
}

}  // namespace host
