#pragma once
// UIDragScrollView: hands the pointer's press, drag and release on its object to a scroll view
// (the one set, or else the nearest above the object), so rows and backgrounds scroll the list.
// The object needs a collider to be pressed.

#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {

class UIScrollView;

class UIDragScrollView : public Component {
 public:
  UIScrollView* scrollView() const;
  void SetScrollView(UIScrollView* view) { view_ = view; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 private:
  Ref<UIScrollView> view_;
};

}  // namespace host
