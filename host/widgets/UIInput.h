#pragma once
// UIInput: a one-line text field. A click on its object gives it the focus (one field at a time);
// while focused it takes the text typed (Input::inputString, which the window gets from the
// platform's text input while a field has the focus), Backspace takes off the last character and
// Enter (Return) submits: onSubmit runs with the value and the focus goes. A press elsewhere, or the
// field going away, drops the focus without submitting. The label shows the value, with a caret while
// focused. Needs a collider on its object.

#include <cstddef>
#include <functional>
#include <string>

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {

class UILabel;

class UIInput : public Component {
 public:
  // Characters kept at most (0: no limit).
  std::size_t characterLimit = 0;
  std::function<void(const std::string&)> onSubmit;

  ~UIInput() override;

  const std::string& value() const { return value_; }
  void SetValue(std::string value);
  UILabel* label() const;
  void SetLabel(UILabel* label);

  bool isSelected() const { return selected() == this; }
  void Select();
  void Deselect();
  // Enter: runs onSubmit with the value and drops the focus.
  void Submit();
  // The field with the focus, or null.
  static UIInput* selected();

  void OnDisable() override;
  void OnPointerClick(const PointerEvent& e) override;
  void Update() override;

 private:
  void Show();

  std::string value_;
  Ref<UILabel> label_;
  static inline Ref<UIInput> focus_;
};

}  // namespace host
