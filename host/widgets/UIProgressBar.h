#pragma once
// UIProgressBar: shows a value 0..1 on its foreground widget. A Filled sprite takes the value as
// its fill amount (from the far side for RightToLeft and TopToBottom); any other widget is
// stretched along the direction to value × its full size (its size when the bar starts, or as
// set). numberOfSteps > 1 snaps the value to that many even steps. onChange runs when the value
// changes.

#include <functional>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {

class UIWidget;

class UIProgressBar : public Component {
 public:
  enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  FillDirection fillDirection = FillDirection::LeftToRight;
  int numberOfSteps = 0;
  std::vector<std::function<void()>> onChange;

  float value() const { return value_; }
  void SetValue(float value);
  UIWidget* foregroundWidget() const { return foreground_.get(); }
  void SetForegroundWidget(UIWidget* widget);
  // The size a stretched foreground has at value 1.
  void SetFullSize(int size) { fullSize_ = size; }

  // Applies the value to the foreground again.
  void ForceUpdate();

  void Start() override { ForceUpdate(); }

 private:
  float value_ = 1;
  Ref<UIWidget> foreground_;
  int fullSize_ = -1;
};

}  // namespace host
